/*
 * Checks the table widgets: the page navigator, the "show more" footer, the list table with its
 * header and rows, and the side-scrolling table with its pinned block. Helpers in the unnamed
 * namespaces build sample columns and cells and read back what a widget shows, mostly through
 * object names and dynamic properties, so renaming those in the widgets breaks these tests.
 * Callbacks append to local lists, which are then compared with the expected calls. A function
 * ending in _data supplies the rows for the test of the same name. The last test compares nothing;
 * it saves pictures, and only when a folder is set.
 */
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QScrollArea>
#include <QTextDocument>
#include <QToolTip>
#include <QtTest>

#include "gerak_uji.h"
#include "tema_uji.h"
#include "theme.h"
#include "widgets/kartu.h"
#include "widgets/kontrol.h"
#include "widgets/laporan_parts.h"
#include "widgets/tabel_daftar.h"
#include "widgets/tabel_geser.h"
#include "widgets/tampil_lebih.h"
#include "widgets/tooltip_polos.h"

using namespace lotwise;

namespace {

// The navigator's buttons in their order: page numbers as shown ("11*" for the current page),
// "…" for a gap.
QStringList wajah(NomorHalaman &n)
{
    QStringList h;
    for (int i = 0; i < n.layout()->count(); ++i) {
        QWidget *w = n.layout()->itemAt(i)->widget();
        // Spacers and nested layouts have no widget, so they are left out of the list.
        if (!w)
            continue;
        // The property counts pages from 0 and the button shows them from 1: halaman 10 with kini
        // set is listed as "11*".
        if (w->objectName() == QLatin1String("tombolHalaman"))
            h << QString::number(w->property("halaman").toInt() + 1) +
                     (w->property("kini").toBool() ? QStringLiteral("*") : QString());
        else if (w->objectName() == QLatin1String("elipsis"))
            h << static_cast<TeksTema *>(w)->teks();
    }
    return h;
}

QWidget *anak(QWidget *akar, const char *nama)
{
    // Searches all levels below akar and gives null when nothing has the name. Tests use that null
    // to prove that a button is absent, so they must not dereference the result before they know
    // it exists.
    return akar->findChild<QWidget *>(QLatin1String(nama));
}

} // namespace

class TabelTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void nomorHalaman_data();
    void nomorHalaman();
    void tombolHalamanMemanggil();
    void tampilLebih_data();
    void tampilLebih();
    void kolomDaftarTata();
    void kepalaLebar();
    void kepalaSempit();
    void kepalaTanpaInduk_data();
    void kepalaTanpaInduk();
    void barisKartu();
    void tabelGeserBlokTetap();
    void tabelGeserSorotDanKlik();
    void tabelGeserIsiBaru();
    void tabelGeserTooltipPolos();
    void judulGeserPecahDiSpasi_data();
    void judulGeserPecahDiSpasi();
    void kolomDaftarTataMin_data();
    void kolomDaftarTataMin();
    void gambar();
};

namespace {

const QList<KolomDaftar> &kolomContoh()
{
    // Each entry gives the title, the share of the free width, an optional fixed width and whether
    // the cell is right-aligned. The third column is fixed at 28, so its share of 1 plays no part.
    static const QList<KolomDaftar> k{
        {QStringLiteral("Kode"), 2, std::nullopt, false},
        {QStringLiteral("Nilai"), 3, std::nullopt, true},
        {QString(), 1, 28, false},
    };
    return k;
}

QList<QWidget *> selContoh()
{
    // One cell per column of kolomContoh, in the same order. Every call creates new widgets, so
    // two rows never share a cell.
    return {new QLabel(QStringLiteral("BK/001")), new QLabel(QStringLiteral("Rp 1.000")), new PanahBaris};
}

} // namespace

void TabelTest::kolomDaftarTata()
{
    // The area starts at x 20, so the columns must be offset by it: 20 + 200 + 16 = 236, then 236
    // + 300 + 16 = 552, and 552 + 28 = 580, the right edge of the area.
    const QList<QRect> r = KolomDaftar::tata(kolomContoh(), QRect(20, 0, 560, 40), 16);
    QCOMPARE(r.size(), 3);
    // 560 - 28 fixed - 2 gaps of 16 = 500 free, shared 2 : 3.
    QCOMPARE(r.at(0), QRect(20, 0, 200, 40));
    QCOMPARE(r.at(1), QRect(236, 0, 300, 40));
    QCOMPARE(r.at(2), QRect(552, 0, 28, 40));

    // A right-aligned cell ends at its column's right edge, a left-aligned one starts at its left.
    QLabel a(QStringLiteral("x")), b(QStringLiteral("yy"));
    // sel moves the given widget into the column's rectangle. The labels have no parent, so their
    // positions can be compared with the rectangles directly.
    kolomContoh().at(0).sel(&a, r.at(0));
    kolomContoh().at(1).sel(&b, r.at(1));
    QCOMPARE(a.x(), r.at(0).x());
    QCOMPARE(b.geometry().right(), r.at(1).right());
}

void TabelTest::kolomDaftarTataMin_data()
{
    QTest::addColumn<int>("lebar");
    QTest::addColumn<QList<int>>("hasil");
    // 4 : 1 : 1 of the free width; the last two want at least 120.
    // 600 - 2 gaps of 16 = 568: shares 379, 94, 95 -> the two small ones held at 120, 328 left.
    QTest::newRow("ditahan") << 600 << QList<int>{328, 120, 120};
    // Room enough: the plain shares (1232 free -> 821, 205, 206).
    QTest::newRow("lapang") << 1264 << QList<int>{821, 205, 206};
    // 200 - 32 = 168 free cannot hold 240: the plain shares.
    QTest::newRow("tak muat") << 200 << QList<int>{112, 28, 28};
}

void TabelTest::kolomDaftarTataMin()
{
    QFETCH(int, lebar);
    QFETCH(QList<int>, hasil);
    // The fifth value is the least width a column wants; the first column leaves it out and is the
    // one that gives way.
    QList<KolomDaftar> k{
        {QStringLiteral("Nama"), 4, std::nullopt, false},
        {QStringLiteral("Total"), 1, std::nullopt, true, 120},
        {QStringLiteral("Sisa"), 1, std::nullopt, true, 120},
    };
    const QList<QRect> r = KolomDaftar::tata(k, QRect(0, 0, lebar, 40), 16);
    QList<int> w;
    for (const QRect &x : r)
        w.append(x.width());
    QCOMPARE(w, hasil);
    // QRect::right() is the last pixel inside, hence the + 1. The columns and gaps must fill the
    // width exactly despite rounding: 821 + 205 + 206 + 2 * 16 = 1264.
    QCOMPARE(r.last().right() + 1, lebar);
}

void TabelTest::kepalaLebar()
{
    // Without onUrut the titles are plain; with it they sort and the header cells line up with
    // the row cells.
    for (bool denganUrut : {false, true}) {
        QWidget jendela;
        jendela.resize(900, 300);
        QList<int> diminta;
        // Stays empty in the first round, which is how a caller says that the table cannot be
        // sorted.
        std::function<void(int)> onUrut;
        if (denganUrut)
            onUrut = [&diminta](int i) { diminta << i; };
        UrutTabel urut;
        // The second column is marked as sorted, descending, in both rounds; the mark must show
        // even when no onUrut is given.
        urut.kolom = 1;
        urut.turun = true;
        auto *kepala = new KepalaDaftar(kolomContoh(), {}, false, urut, onUrut, &jendela);
        auto *baris = new BarisDaftar(kolomContoh(), selContoh(), true, false, {}, &jendela);
        // There is no layout here, so both get x 0 and width 900 by hand. That makes the x values
        // of their children comparable below.
        kepala->setGeometry(0, 0, 900, 48);
        baris->setGeometry(0, 48, 900, baris->heightForWidth(900));
        jendela.show();
        QCOMPARE(kepala->objectName(), QStringLiteral("tabel"));
        // The separate sort button belongs to the narrow form, so at 900 there must be none.
        QVERIFY(!kepala->tombolUrut());
        // findChildren returns direct children in the order they were added, so the indexes below
        // rely on the header creating its titles in column order.
        const QList<JudulUrut *> judul = kepala->findChildren<JudulUrut *>();
        QCOMPARE(judul.size(), 3);
        QCOMPARE(judul.at(0)->bisaKlik(), denganUrut);
        QVERIFY(judul.at(1)->aktif());
        QVERIFY(judul.at(1)->turun());
        QVERIFY(!judul.at(2)->bisaKlik()); // empty label
        const QList<QLabel *> sel = baris->findChildren<QLabel *>();
        QCOMPARE(judul.at(0)->x(), sel.at(0)->x());
        // The second column is right-aligned, so title and cell share their right edges; their
        // left edges may differ with the length of the text.
        QCOMPARE(judul.at(1)->geometry().right(), sel.at(1)->geometry().right());
        if (denganUrut) {
            judul.at(0)->klik();
            QCOMPARE(diminta, QList<int>{0});
        }
    }
}

// A header made before it has a window, then put into a wide one that is already on screen,
// draws its column titles.
void TabelTest::kepalaTanpaInduk_data()
{
    // Covers both orders of events: the header joins a window that is already visible, or the
    // window is shown afterwards.
    QTest::addColumn<bool>("sudahTampil");
    QTest::newRow("jendela sudah tampil") << true;
    QTest::newRow("jendela tampil kemudian") << false;
}
void TabelTest::kepalaTanpaInduk()
{
    QFETCH(bool, sudahTampil);
    QWidget jendela;
    auto *tata = new QVBoxLayout(&jendela);
    jendela.resize(1100, 300);
    if (sudahTampil) {
        jendela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&jendela));
    }
    auto *kepala = new KepalaDaftar(kolomContoh(), {}, false, {}, [](int) {});
    // Without a parent the header is its own window, and it starts in the narrow form. It must
    // change form after it joins the window that is 1100 wide.
    QVERIFY(kepala->sempit());
    tata->addWidget(kepala);
    tata->addStretch(1);
    if (!sudahTampil) {
        jendela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&jendela));
    }
    // The change may need a turn of the event loop, so these checks are retried instead of made
    // once.
    QTRY_VERIFY(kepala->isVisible());
    QTRY_VERIFY(!kepala->sempit());
    // Fetched only after the header has become wide, because the narrow form has no JudulUrut
    // children at all.
    const QList<JudulUrut *> judul = kepala->findChildren<JudulUrut *>();
    QCOMPARE(judul.size(), 3);
    for (JudulUrut *j : judul)
        QVERIFY(j->isVisible());
    QVERIFY(judul.at(0)->width() > 0 && judul.at(0)->height() > 0);
    // Something other than the header's own fill is painted where the first title sits.
    const QImage gambar = jendela.grab().toImage();
    // A title's geometry is relative to the header, so the header's position is added to get a
    // place in the grab of the whole window.
    const QRect r = judul.at(0)->geometry().translated(kepala->pos());
    // The sample is taken two pixels inside the header's corner and stands for its plain fill.
    const QRgb latar = gambar.pixel(kepala->x() + 2, kepala->y() + 2);
    int lain = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            lain += gambar.pixel(x, y) != latar;
    // More than 20 differing pixels are asked for, so a few stray ones do not pass as a title. On
    // failure the message shows the count.
    QVERIFY2(lain > 20, qPrintable(QString::number(lain)));
}

void TabelTest::kepalaSempit()
{
    QWidget jendela;
    // 480 is below the limit of 720, so the header takes its narrow form: one sort button in place
    // of the column titles.
    jendela.resize(480, 400);
    QList<int> diminta;
    UrutTabel urut;
    auto *kepala = new KepalaDaftar(
        kolomContoh(), {}, false, urut, [&diminta](int i) { diminta << i; }, &jendela);
    kepala->setGeometry(0, 0, 480, 48);
    jendela.show();
    QVERIFY(kepala->sempit());
    QVERIFY(kepala->findChildren<JudulUrut *>().isEmpty());
    // The third column has no title, so it cannot be chosen for sorting.
    QCOMPARE(kepala->kolomUrut(), QList<int>({0, 1}));
    // With no sorted column set, the button shows the general word; with one set, it shows that
    // column's title and an arrow, as checked further down.
    QCOMPARE(kepala->teksTombolUrut(), QStringLiteral("URUTKAN"));
    QVERIFY(kepala->tombolUrut());
    QCOMPARE(kepala->tombolUrut()->toolTip(), QStringLiteral("Urutkan"));
    kepala->bukaMenuUrut();
    MenuPil *menu = MenuPil::terbuka(kepala);
    // Stops the test before the null pointer would be used if no menu opened.
    QVERIFY(menu);
    // The menu's values are column indexes as text, so picking "1" must reach the callback as the
    // number 1.
    QCOMPARE(menu->nilai(), QStringList({"0", "1"}));
    QVERIFY(menu->pilih(QStringLiteral("1")));
    QCOMPARE(diminta, QList<int>{1});

    urut.kolom = 1;
    urut.turun = false;
    // This header lives on the stack although it has a parent. It is declared after jendela, so it
    // is destroyed first and leaves the parent's child list; in the other order the parent would
    // delete a stack object.
    KepalaDaftar urutNaik(
        kolomContoh(), {}, false, urut, [](int) {}, &jendela);
    QCOMPARE(urutNaik.teksTombolUrut(), QString::fromUtf8("NILAI ↑"));

    // Without onUrut: no sort menu.
    auto *tanpa = new KepalaDaftar(kolomContoh(), {}, false, {}, {}, &jendela);
    tanpa->setGeometry(0, 60, 480, 48);
    // A child added to a window that is already visible stays hidden until it is shown itself.
    tanpa->show();
    QVERIFY(!tanpa->tombolUrut());
}

void TabelTest::barisKartu()
{
    const QList<KolomDaftar> kolom{
        {QString(), 1, 36, false},
        {QStringLiteral("Kode"), 2, std::nullopt, false},
        {QStringLiteral("Pelanggan"), 2, std::nullopt, false},
        {QStringLiteral("Nilai"), 2, std::nullopt, true},
        {QString(), 1, 28, false},
    };
    // On a narrow window a row becomes a card, and this splits its columns in three. Here the
    // untitled column before the titled ones goes in front, the untitled one after them goes to
    // the end, and the titled ones form the body. The lists hold column indexes.
    const auto b = BarisDaftar::bagiKartu(kolom);
    QCOMPARE(b.depan, QList<int>{0});
    QCOMPARE(b.badan, QList<int>({1, 2, 3}));
    QCOMPARE(b.belakang, QList<int>{4});

    QWidget jendela;
    jendela.resize(480, 400);
    int tap = 0;
    auto *baris = new BarisDaftar(
        kolom,
        {new QLabel(QStringLiteral("o")), new QLabel(QStringLiteral("BK/001")), new QLabel(QStringLiteral("Budi")),
         new QLabel(QStringLiteral("Rp 1")), new PanahBaris},
        false, false, [&tap] { ++tap; }, &jendela);
    baris->setGeometry(0, 0, 480, baris->heightForWidth(480));
    jendela.show();
    QVERIFY(baris->sempit());
    // The first body column, "Kode", is the card's headline and gets no label, so two labels
    // remain for three body columns.
    QCOMPARE(baris->labelKartu(), QStringList({"PELANGGAN", "NILAI"}));
    // The labels come back in the order they were passed: 0 is the leading "o", 1 the headline,
    // and 2 and 3 the labelled cells.
    const QList<QLabel *> sel = baris->findChildren<QLabel *>();
    // Headline above, the two labelled cells side by side below it, the arrow at the end.
    QVERIFY(sel.at(2)->y() > sel.at(1)->y());
    QCOMPARE(sel.at(2)->y(), sel.at(3)->y());
    QVERIFY(sel.at(3)->x() > sel.at(2)->x());
    QVERIFY(baris->findChild<PanahBaris *>()->x() > sel.at(3)->x());
    // The click goes to the row itself, not to one of its cells, and must run the row's action
    // exactly once.
    QTest::mouseClick(baris, Qt::LeftButton, {}, QPoint(200, 10));
    QCOMPARE(tap, 1);

    // A single body column: the headline only.
    const QList<KolomDaftar> satu{{QStringLiteral("Nama"), 1, std::nullopt, false}, {QString(), 1, 28, false}};
    auto *tunggal =
        new BarisDaftar(satu, {new QLabel(QStringLiteral("Budi")), new PanahBaris}, true, false, {}, &jendela);
    // At y 200 the second card stays apart from the first, which starts at the top of the same
    // window.
    tunggal->setGeometry(0, 200, 480, tunggal->heightForWidth(480));
    tunggal->show();
    QVERIFY(tunggal->labelKartu().isEmpty());
}

void TabelTest::nomorHalaman_data()
{
    // Counted from 0, while the texts and buttons count from 1.
    QTest::addColumn<int>("halaman");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<QString>("teks");
    QTest::addColumn<QStringList>("tombol");
    QTest::addColumn<bool>("mundur");
    QTest::addColumn<bool>("maju");
    const QString tiga = QString::fromUtf8("…");
    // With 50 rows to a page, halaman 10 starts at row 501, and 1234 rows make 25 pages. The
    // buttons are the first page, the last page and two on either side of the current one (9 to
    // 13), with an ellipsis for each gap.
    QTest::newRow("1.234 baris, halaman 11")
        << 10 << qint64(1234) << QString::fromUtf8("Menampilkan 501–550 dari 1.234 unit")
        << QStringList{"1", tiga, "9", "10", "11*", "12", "13", tiga, "25"} << true << true;
    // On the first page the previous button exists but is disabled, so mundur is false.
    QTest::newRow("3 halaman, halaman pertama")
        << 0 << qint64(120) << QString::fromUtf8("Menampilkan 1–50 dari 120 unit") << QStringList{"1*", "2", "3"}
        << false << true;
    // The last row number stops at the total: page 3 could reach 150, but the text says 120.
    QTest::newRow("halaman terakhir tidak penuh")
        << 2 << qint64(120) << QString::fromUtf8("Menampilkan 101–120 dari 120 unit") << QStringList{"1", "2", "3*"}
        << true << false;
    // Two pages on either side of 4 are 2 to 6, which touch 1 and 7, so no ellipsis is needed.
    QTest::newRow("halaman 4 dari 7: tanpa celah di kiri")
        << 3 << qint64(350) << QString::fromUtf8("Menampilkan 151–200 dari 350 unit")
        << QStringList{"1", "2", "3", "4*", "5", "6", "7"} << true << true;
    // Pages 3 to 7 surround the current one, so only page 2 is missing on the left. It is still
    // replaced by an ellipsis, not shown as a button.
    QTest::newRow("celah satu halaman tetap elipsis")
        << 4 << qint64(500) << QString::fromUtf8("Menampilkan 201–250 dari 500 unit")
        << QStringList{"1", tiga, "3", "4", "5*", "6", "7", tiga, "10"} << true << true;
    QTest::newRow("tepat 50 baris: tanpa tombol")
        << 0 << qint64(50) << QString::fromUtf8("Menampilkan 1–50 dari 50 unit") << QStringList{} << false << false;
    // One row more than a page brings in a second page, whose text then reads 51–51.
    QTest::newRow("51 baris: dua halaman") << 1 << qint64(51) << QString::fromUtf8("Menampilkan 51–51 dari 51 unit")
                                           << QStringList{"1", "2*"} << true << false;
}

void TabelTest::nomorHalaman()
{
    QFETCH(int, halaman);
    QFETCH(qint64, total);
    QFETCH(QString, teks);
    QFETCH(QStringList, tombol);
    QFETCH(bool, mundur);
    QFETCH(bool, maju);
    NomorHalaman n(halaman, total, [](int) {});
    QCOMPARE(static_cast<TeksTema *>(anak(&n, "teksHalaman"))->teks(), teks);
    QCOMPARE(wajah(n), tombol);
    // With a single page the previous and next buttons must not exist at all, which is different
    // from being disabled.
    if (tombol.isEmpty()) {
        QVERIFY(!anak(&n, "sebelumnya"));
        QVERIFY(!anak(&n, "berikutnya"));
    } else {
        QCOMPARE(anak(&n, "sebelumnya")->isEnabled(), mundur);
        QCOMPARE(anak(&n, "berikutnya")->isEnabled(), maju);
        QCOMPARE(anak(&n, "sebelumnya")->toolTip(), QStringLiteral("Sebelumnya"));
        QCOMPARE(anak(&n, "berikutnya")->toolTip(), QStringLiteral("Berikutnya"));
    }
}

void TabelTest::tombolHalamanMemanggil()
{
    QList<int> dipilih;
    // The callback only records the page. The navigator stays on 10, so previous reports 9 and
    // next 11 however many buttons were clicked before.
    NomorHalaman n(10, 1234, [&dipilih](int h) { dipilih << h; });
    n.resize(900, 60);
    n.show();
    QVERIFY(QTest::qWaitForWindowExposed(&n));
    for (QWidget *w : n.findChildren<QWidget *>(QStringLiteral("tombolHalaman")))
        QTest::mouseClick(w, Qt::LeftButton);
    QTest::mouseClick(anak(&n, "sebelumnya"), Qt::LeftButton);
    QTest::mouseClick(anak(&n, "berikutnya"), Qt::LeftButton);
    // Sorting makes the check independent of the order in which findChildren lists the buttons. 9
    // and 11 appear twice because a page button and an arrow both lead there.
    std::sort(dipilih.begin(), dipilih.end());
    // Every page button but the current one, then previous (9) and next (11).
    QCOMPARE(dipilih, QList<int>({0, 8, 9, 9, 11, 11, 12, 24}));

    // The previous button on page 0 does nothing.
    dipilih.clear();
    NomorHalaman awal(0, 120, [&dipilih](int h) { dipilih << h; });
    awal.show();
    QTest::mouseClick(anak(&awal, "sebelumnya"), Qt::LeftButton);
    QVERIFY(dipilih.isEmpty());
}

void TabelTest::tampilLebih_data()
{
    QTest::addColumn<qint64>("tampil");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<QString>("teks");
    QTest::addColumn<QString>("lagi");
    QTest::addColumn<QString>("semua");
    // The counts that the buttons pass on, in click order: first the one that adds more, then the
    // one that shows all, if it exists.
    QTest::addColumn<QList<qint64>>("panggilan");
    // Exactly 100 are left, so one step shows everything and a second button would do the same; it
    // is left out.
    QTest::newRow("tersisa 100") << qint64(60) << qint64(160) << "Menampilkan 60 dari 160 kontrak"
                                 << "Tampilkan 100 lagi" << QString() << QList<qint64>{160};
    // With 101 left, a step reaches 160 and leaves one over, so the button for all 161 appears.
    QTest::newRow("tersisa 101") << qint64(60) << qint64(161) << "Menampilkan 60 dari 161 kontrak"
                                 << "Tampilkan 100 lagi"
                                 << "Tampilkan semua (161)" << QList<qint64>{160, 161};
    // The label is capped at the 15 that are left, but the value passed on is still 60 + 100 =
    // 160. A caller must therefore accept a count above the total.
    QTest::newRow("tersisa sedikit") << qint64(60) << qint64(75) << "Menampilkan 60 dari 75 kontrak"
                                     << "Tampilkan 15 lagi" << QString() << QList<qint64>{160};
    // The footer writes its numbers without points, unlike the navigator, which writes 1.234.
    QTest::newRow("angka tanpa pemisah") << qint64(1160) << qint64(2500) << "Menampilkan 1160 dari 2500 kontrak"
                                         << "Tampilkan 100 lagi"
                                         << "Tampilkan semua (2500)" << QList<qint64>{1260, 2500};
    // An empty text marks the case in which the widget must show nothing.
    QTest::newRow("semua tampil") << qint64(40) << qint64(40) << QString() << QString() << QString() << QList<qint64>{};
}

void TabelTest::tampilLebih()
{
    QFETCH(qint64, tampil);
    QFETCH(qint64, total);
    QFETCH(QString, teks);
    QFETCH(QString, lagi);
    QFETCH(QString, semua);
    QFETCH(QList<qint64>, panggilan);
    QList<qint64> dapat;
    TampilLebih t(tampil, total, QStringLiteral("kontrak"), [&dapat](qint64 n) { dapat << n; });
    if (teks.isEmpty()) {
        QVERIFY(!t.ada());
        // Either way of taking no height is accepted: an empty size hint or a maximum height of 0.
        QCOMPARE(t.sizeHint().height() <= 0 || t.maximumHeight() == 0, true);
        QVERIFY(t.findChildren<QWidget *>().isEmpty());
        return;
    }
    QCOMPARE(static_cast<TeksTema *>(anak(&t, "teksTampil"))->teks(), teks);
    auto *tombolLagi = static_cast<Tombol *>(anak(&t, "tampilLagi"));
    QCOMPARE(tombolLagi->label(), lagi);
    tombolLagi->klik();
    // Null when there is no such button, and the cast keeps it null. The next check compares that
    // with the expected label before the pointer is used.
    auto *tombolSemua = static_cast<Tombol *>(anak(&t, "tampilSemua"));
    QCOMPARE(tombolSemua != nullptr, !semua.isEmpty());
    if (tombolSemua) {
        QCOMPARE(tombolSemua->label(), semua);
        // The widget still holds its first tampil value after the other button was clicked, so
        // this one reports the full total.
        tombolSemua->klik();
    }
    QCOMPARE(dapat, panggilan);
}

namespace {

QList<KolomGeser> kolomGeser(const QStringList &kunci, int lebar, QList<int> *tap = nullptr)
{
    QList<KolomGeser> h;
    for (const QString &k : kunci) {
        KolomGeser c;
        c.kunci = k;
        c.judul = k.toUpper();
        c.lebar = lebar;
        // The "aksi" key stands for a column that cannot be sorted.
        c.bisaUrut = k != QLatin1String("aksi");
        // The key is captured by value because the table calls this long after the loop variable
        // is gone.
        c.isiSel = [k](int baris) -> QWidget * { return new QLabel(k + QString::number(baris)); };
        // Only "unit" gets a click action, so the other cells can prove that a click on them does
        // nothing. The list behind tap must outlive the table.
        if (tap && k == QLatin1String("unit"))
            c.onTapSel = [tap](int baris) { tap->append(baris); };
        if (k == QLatin1String("unit"))
            c.tooltipSel = [](int baris) -> std::optional<QString> {
                if (baris == 0)
                    return QStringLiteral("Unit pertama");
                // No value means that the cell has no hover text, which is different from an empty
                // text.
                return std::nullopt;
            };
        h.append(c);
    }
    return h;
}

QStringList judulBlok(QWidget *blok)
{
    QStringList h;
    // A missing block gives an empty list, so the comparison fails with a readable difference
    // instead of a crash.
    if (!blok)
        return h;
    QList<JudulUrut *> j = blok->findChildren<JudulUrut *>();
    // Child order is creation order, which no longer matches the screen once setIsi has kept some
    // titles and added others, so the titles are sorted by position.
    std::sort(j.begin(), j.end(), [](JudulUrut *a, JudulUrut *b) { return a->x() < b->x(); });
    for (JudulUrut *x : j)
        h << x->label();
    return h;
}

} // namespace

void TabelTest::tabelGeserBlokTetap()
{
    // Takes the width of the pinned columns and the whole width. The limit of 45% is included: 450
    // of 1000 stays pinned, 450 of 999 does not.
    QVERIFY(TabelGeser::kiriTetap(450, 1000));
    QVERIFY(!TabelGeser::kiriTetap(450, 999));

    // Two pinned columns of 180: exactly 45% of 800 stays pinned, 799 scrolls with the rest.
    TabelGeser tabel(kolomGeser({"unit", "blok"}, 180), kolomGeser({"status", "luas", "harga"}, 200), 3,
                     QStringLiteral("luas"), true, [](const QString &) {});
    tabel.resize(800, 200);
    tabel.show();
    // The two pinned columns need 360, which is exactly 45% of 800.
    QVERIFY(tabel.adaBlokTetap());
    QCOMPARE(judulBlok(tabel.blokTetap()), QStringList({"UNIT", "BLOK"}));
    QCOMPARE(judulBlok(tabel.blokGulir()), QStringList({"STATUS", "LUAS", "HARGA"}));
    // One pixel less brings the limit to 359.55, below 360. The pinned block goes, and its columns
    // come first in the scrolling block.
    tabel.resize(799, 200);
    QVERIFY(!tabel.adaBlokTetap());
    QVERIFY(!tabel.blokTetap());
    QCOMPARE(judulBlok(tabel.blokGulir()), QStringList({"UNIT", "BLOK", "STATUS", "LUAS", "HARGA"}));
    // Columns wider than the space: the block scrolls.
    QVERIFY(tabel.blokGulir()->width() > tabel.areaGulir()->viewport()->width());

    // Columns narrower than the space: the block is widened to the right edge.
    TabelGeser sempit(kolomGeser({"unit"}, 100), kolomGeser({"status"}, 100), 2, std::nullopt, false, {});
    sempit.resize(900, 200);
    sempit.show();
    // The two columns need only 200 of the 900, so the scrolling block has to stretch or the rows
    // would end short of the right edge.
    QVERIFY(sempit.adaBlokTetap());
    QCOMPARE(sempit.blokGulir()->width(), sempit.areaGulir()->width());
    QCOMPARE(sempit.blokGulir()->x() + sempit.areaGulir()->x() + sempit.blokGulir()->width(), 900);
}

void TabelTest::tabelGeserSorotDanKlik()
{
    QList<int> tap;
    QStringList urut;
    TabelGeser tabel(
        kolomGeser({"unit"}, 160, &tap), kolomGeser({"status", "aksi"}, 200), 3, QStringLiteral("status"), false,
        [&urut](const QString &k) { urut << k; }, 50);
    // The pinned column of 160 is well under 45% of 900, so "unit" sits in the pinned block and
    // the others in the scrolling one.
    tabel.resize(900, 300);
    tabel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tabel));

    // Cells are found by the properties the table puts on them, because the same key exists once
    // per row.
    auto selDi = [](QWidget *blok, const QString &kunci, int baris) -> QWidget * {
        for (QWidget *w : blok->findChildren<QWidget *>(QStringLiteral("selGeser")))
            if (w->property("kunci").toString() == kunci && w->property("baris").toInt() == baris)
                return w;
        return nullptr;
    };
    QWidget *unit1 = selDi(tabel.blokTetap(), QStringLiteral("unit"), 1);
    QWidget *status1 = selDi(tabel.blokGulir(), QStringLiteral("status"), 1);
    QWidget *status2 = selDi(tabel.blokGulir(), QStringLiteral("status"), 2);
    QVERIFY(unit1 && status1 && status2);
    // The last constructor argument sets the row height.
    QCOMPARE(unit1->height(), 50);

    // Entering a cell of either block highlights the row; leaving a row the pointer has already
    // left for another keeps the newer one.
    QEnterEvent masuk(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    // Hover is simulated by sending the events directly, so the result does not depend on where
    // the real pointer is and the order can be chosen.
    QEvent keluar(QEvent::Leave);
    QCoreApplication::sendEvent(unit1, &masuk);
    QCOMPARE(tabel.sorot(), std::optional<int>(1));
    QCoreApplication::sendEvent(status2, &masuk);
    // This leave for row 1 arrives after the enter for row 2. Clearing the highlight on every
    // leave would lose row 2 here, so a leave may only clear its own row.
    QCoreApplication::sendEvent(unit1, &keluar);
    QCOMPARE(tabel.sorot(), std::optional<int>(2));
    QCoreApplication::sendEvent(status2, &keluar);
    QCOMPARE(tabel.sorot(), std::nullopt);

    // A cell with an action reports its row; one without does nothing.
    QTest::mouseClick(unit1, Qt::LeftButton);
    QTest::mouseClick(status1, Qt::LeftButton);
    QCOMPARE(tap, QList<int>{1});

    // Only sortable titles report their key; the sorted one is active.
    for (JudulUrut *j : tabel.findChildren<JudulUrut *>()) {
        // Exactly the column whose key was passed as sorted may be active.
        QCOMPARE(j->aktif(), j->label() == QLatin1String("STATUS"));
        // Every title is clicked, the one for "aksi" too; its missing key in the list shows that
        // it stayed silent.
        j->klik();
    }
    std::sort(urut.begin(), urut.end());
    QCOMPARE(urut, QStringList({"status", "unit"}));
}

namespace {

// The cell of a column key and row in a block (null when none).
QWidget *selDi(QWidget *blok, const QString &kunci, int baris)
{
    // Properties are compared, not positions, so a cell is still found after its column has moved.
    for (QWidget *w : blok->findChildren<QWidget *>(QStringLiteral("selGeser")))
        if (w->property("kunci").toString() == kunci && w->property("baris").toInt() == baris)
            return w;
    return nullptr;
}

QString teksSel(QWidget *blok, const QString &kunci, int baris)
{
    QWidget *s = selDi(blok, kunci, baris);
    auto *l = s ? s->findChild<QLabel *>() : nullptr;
    // Gives an empty string both for a missing cell and for a cell without a label, so comparing
    // with a real text also proves that the cell exists.
    return l ? l->text() : QString();
}

// Columns whose labels read "<prefix><key><row>" and are refreshed in place when `ubah`.
QList<KolomGeser> kolomIsi(const QStringList &kunci, const QString &awalan, bool ubah, QList<QString> *tap)
{
    // The prefix differs from one redraw to the next, so a text or a reported click tells which
    // set of columns it came from.
    QList<KolomGeser> h;
    for (const QString &k : kunci) {
        KolomGeser c;
        c.kunci = k;
        c.judul = k.toUpper();
        c.lebar = 150;
        c.bisaUrut = true;
        c.isiSel = [k, awalan](int r) -> QWidget * { return new QLabel(awalan + k + QString::number(r)); };
        if (ubah)
            c.ubahSel = [k, awalan](QWidget *w, int r) {
                // Returns false for a widget it cannot refresh, so the table learns that the
                // contents were not updated.
                auto *l = qobject_cast<QLabel *>(w);
                if (!l)
                    return false;
                l->setText(awalan + k + QString::number(r));
                return true;
            };
        c.onTapSel = [tap, k, awalan](int r) { tap->append(awalan + k + QString::number(r)); };
        h.append(c);
    }
    return h;
}

} // namespace

// A redraw with other rows and columns keeps the cells (and, where the column refreshes them,
// their contents) of the columns and rows that stay; the rest goes, and actions are the new ones.
void TabelTest::tabelGeserIsiBaru()
{
    QList<QString> tap;
    QStringList urut;
    TabelGeser tabel(
        kolomIsi({"unit"}, "a:", true, &tap), kolomIsi({"status", "harga", "bank"}, "a:", true, &tap), 4,
        QStringLiteral("status"), false, [&urut](const QString &k) { urut << k; }, 50);
    tabel.resize(1000, 300);
    tabel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tabel));
    // Kept to check later that a redraw reuses the block itself and not only its cells.
    QWidget *gulir = tabel.blokGulir();
    // QPointer, because the redraw below may delete these widgets; it then reads as null instead
    // of dangling.
    QPointer<QWidget> status1 = selDi(gulir, "status", 1);
    QPointer<QWidget> isiStatus1 = status1->findChild<QLabel *>();
    QPointer<QWidget> harga1 = selDi(gulir, "harga", 1);
    QPointer<QWidget> isiHarga1 = harga1->findChild<QLabel *>();
    QPointer<QWidget> status3 = selDi(gulir, "status", 3);
    QPointer<JudulUrut> judulStatus;
    for (JudulUrut *j : gulir->findChildren<JudulUrut *>())
        if (j->label() == u"STATUS")
            judulStatus = j;
    QVERIFY(status1 && harga1 && status3 && judulStatus && judulStatus->aktif());

    // Two rows; "bank" goes, "luas" comes before "status"; "harga" makes its contents anew;
    // sorted by "harga" now.
    QList<KolomGeser> kolom = kolomIsi({"luas", "status", "harga"}, "b:", true, &tap);
    // Without an update function the contents of "harga" have to be created anew, while the cell
    // around them stays.
    kolom[2].ubahSel = {};
    tabel.setIsi(kolomIsi({"unit"}, "b:", true, &tap), kolom, 2, QStringLiteral("harga"), true);
    QCOMPARE(tabel.blokGulir(), gulir);
    QCOMPARE(judulBlok(gulir), QStringList({"LUAS", "STATUS", "HARGA"}));
    // The same widget must come back: a redraw that rebuilt equal cells would show the right text
    // and still fail here.
    QCOMPARE(selDi(gulir, "status", 1), status1.data());
    QCOMPARE(status1->findChild<QLabel *>(), isiStatus1.data());
    QCOMPARE(teksSel(gulir, "status", 1), QStringLiteral("b:status1"));
    QCOMPARE(selDi(gulir, "harga", 1), harga1.data());
    QCOMPARE(teksSel(gulir, "harga", 1), QStringLiteral("b:harga1"));
    // If the old label was deleted, its QPointer is null. A new label that happens to get the same
    // address is therefore not mistaken for the old one.
    QVERIFY(harga1->findChild<QLabel *>() != isiHarga1.data());
    QCOMPARE(teksSel(gulir, "luas", 0), QStringLiteral("b:luas0"));
    // The cells move with their column.
    QCOMPARE(status1->mapTo(gulir, QPoint()).x(), 150);
    QVERIFY(!selDi(gulir, "bank", 0));
    QVERIFY(!selDi(gulir, "status", 3));
    // The dropped cell may be deleted at once or only taken out of the table; either is accepted.
    QVERIFY(status3.isNull() || !tabel.isAncestorOf(status3));
    QCOMPARE(judulStatus.data() != nullptr && tabel.isAncestorOf(judulStatus), true);
    QVERIFY(!judulStatus->aktif());
    // The height follows the new row count: the header, one pixel more and two rows of 50.
    QCOMPARE(tabel.height(), TabelGeser::kTinggiKepala + 1 + 2 * 50);

    // The cell was kept, but its action must be the new one: "b:status1" and not "a:status1".
    QTest::mouseClick(status1, Qt::LeftButton);
    QCOMPARE(tap, QList<QString>{QStringLiteral("b:status1")});
    for (JudulUrut *j : gulir->findChildren<JudulUrut *>())
        if (j->label() == u"HARGA") {
            QVERIFY(j->aktif() && j->turun());
            j->klik();
        }
    QCOMPARE(urut, QStringList{QStringLiteral("harga")});

    // The highlighted row leaves with its row.
    tabel.setSorot(1);
    // Only row 0 is left, so a highlight on row 1 would point at nothing and must be cleared.
    tabel.setIsi(kolomIsi({"unit"}, "c:", true, &tap), kolom, 1, std::nullopt, false);
    QCOMPARE(tabel.sorot(), std::nullopt);
    QCOMPARE(teksSel(tabel.blokTetap(), "unit", 0), QStringLiteral("c:unit0"));

    // Wider pinned columns than 45% of the width: they scroll with the rest, rows and all.
    QList<KolomGeser> lebar = kolomIsi({"unit"}, "d:", true, &tap);
    // 600 of 1000 is 60%, so setIsi has to drop the pinned block on its own, without a resize.
    lebar[0].lebar = 600;
    tabel.setIsi(lebar, kolom, 3, std::nullopt, false);
    QVERIFY(!tabel.adaBlokTetap());
    QCOMPARE(judulBlok(tabel.blokGulir()), QStringList({"UNIT", "LUAS", "STATUS", "HARGA"}));
    // The last of the three rows is checked, since the previous content had just one and two more
    // had to be created.
    QCOMPARE(teksSel(tabel.blokGulir(), "unit", 2), QStringLiteral("d:unit2"));
}

// A cell's and a header's hover texts are shown as written: markup of a server text (a legal
// paper's name is a column title) stays text.
void TabelTest::tabelGeserTooltipPolos()
{
    const QString teks = QStringLiteral("<b>SHM</b> & <i>AJB</i>");
    QList<KolomGeser> kolom = kolomGeser({"status"}, 200);
    kolom[0].judul = QStringLiteral("<i>BPHTB</i>");
    kolom[0].tooltipSel = [teks](int) -> std::optional<QString> { return teks; };
    // No pinned columns are given, so the cell is looked up in the scrolling block.
    TabelGeser tabel({}, kolom, 2, std::nullopt, false, [](const QString &) {});
    tabel.resize(600, 200);
    tabel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tabel));
    QWidget *sel = selDi(tabel.blokGulir(), "status", 1);
    QVERIFY(sel);
    QEnterEvent masuk(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(sel, &masuk);
    // The tooltip may appear a little after the enter event, so the check is retried.
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), teksTooltipPolos(teks));
    // Rendering the tooltip as HTML must give back the original characters. This checks the result
    // itself, where the line above only compares it with the helper.
    QTextDocument doc;
    doc.setHtml(QToolTip::text());
    QCOMPARE(doc.toPlainText(), teks);
    QEvent keluar(QEvent::Leave);
    QCoreApplication::sendEvent(sel, &keluar);
    QToolTip::hideText();
    // The first tooltip must be gone before the title is hovered, or its text could still be there
    // for the next check.
    QTRY_VERIFY(!QToolTip::isVisible());

    auto *judul = tabel.findChild<JudulUrut *>(QStringLiteral("judulGeser"));
    QVERIFY(judul);
    QCoreApplication::sendEvent(judul, &masuk);
    // The title is put into the sentence in lower case, its markup characters included, and must
    // be shown as plain text as well.
    QTRY_COMPARE(QToolTip::text(), teksTooltipPolos(QStringLiteral("Urutkan <i>bphtb</i>")));
    QCoreApplication::sendEvent(judul, &keluar);
    QToolTip::hideText();
}

void TabelTest::judulGeserPecahDiSpasi_data()
{
    QTest::addColumn<QString>("judul");
    QTest::addColumn<int>("lebar");
    // The expected lines of the label; an empty list means that only the general rules are
    // checked.
    QTest::addColumn<QStringList>("baris");
    // The unit report's narrow columns: "Prog%" is drawn tighter and smaller rather than broken or
    // cut; "% Byr" breaks at its space.
    QTest::newRow("Prog% 72") << "Prog%" << 72 << QStringList{"PROG%"};
    // A long single word must stay whole on one line, since it has no space to break at.
    QTest::newRow("Administrasi 118") << "Administrasi" << 118 << QStringList{"ADMINISTRASI"};
    QTest::newRow("% Byr 72") << "% Byr" << 72 << QStringList{"%", "BYR"};
    QTest::newRow("Tgl Akad 100") << "Tgl Akad" << 100 << QStringList{"TGL", "AKAD"};
    QTest::newRow("Prog% 120") << "Prog%" << 120 << QStringList{"PROG%"};
    // Three words in a narrow column: how they are split or shortened is left open, but the checks
    // for whole words, two lines and width still apply.
    QTest::newRow("PPH Final Penjualan 118") << "PPH Final Penjualan" << 118 << QStringList{};
}

void TabelTest::judulGeserPecahDiSpasi()
{
    QFETCH(QString, judul);
    QFETCH(int, lebar);
    QFETCH(QStringList, baris);
    KolomGeser k;
    k.kunci = QStringLiteral("k");
    k.judul = judul;
    k.lebar = lebar;
    k.bisaUrut = true;
    TabelGeser tabel({}, {k}, 1, std::nullopt, false, [](const QString &) {});
    tabel.resize(600, 200);
    tabel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tabel));
    auto *j = tabel.findChild<JudulUrut *>(QStringLiteral("judulGeser"));
    QVERIFY(j);
    const QStringList dapat = j->barisLabel();
    if (!baris.isEmpty())
        QCOMPARE(dapat, baris);
    // Every line is whole words of the title, or the start of one ending in "…".
    const QStringList kata = judul.toUpper().split(u' ');
    QVERIFY(!dapat.isEmpty());
    QVERIFY(dapat.size() <= 2);
    for (const QString &b : dapat) {
        const QString t = b.trimmed();
        if (t.endsWith(QChar(0x2026))) {
            // Takes off the ellipsis and looks at the last piece only: a line ending in "PENJ…"
            // passes because PENJUALAN starts with PENJ.
            const QString awal = t.chopped(1).split(u' ').last();
            QVERIFY2(std::any_of(kata.begin(), kata.end(), [&](const QString &w) { return w.startsWith(awal); }),
                     qPrintable(t));
        } else {
            for (const QString &w : t.split(u' '))
                QVERIFY2(kata.contains(w), qPrintable(dapat.join(u'|')));
        }
    }
    // Nothing drawn is wider than the room beside the sort icon, in the font it is drawn with.
    const QFontMetricsF fm(j->fontLabel());
    // 15 pixels are kept free for the sort icon and 1 is tolerance for fractional text widths: a
    // title 72 wide allows 58.
    for (const QString &b : dapat)
        QVERIFY2(fm.horizontalAdvance(b.trimmed()) <= j->width() - 15 + 1, qPrintable(b));
}

void TabelTest::gambar()
{
    // Renders the navigator and the footer in both brightnesses for a look by eye.
    const QString folder = uji::folderGambar();
    // Without a folder the test is skipped, not failed, so an ordinary run writes no files.
    if (folder.isEmpty())
        QSKIP("LOTWISE_GAMBAR not set");
    for (bool gelap : {false, true}) {
        // The theme is set before the widgets are built, and each round builds its own set.
        uji::terapkanTema(gelap);
        const QString akhiran = gelap ? QStringLiteral("_gelap.png") : QStringLiteral("_terang.png");
        QWidget w;
        // Lets the window paint its own background, so the picture is not left without one behind
        // the widgets.
        w.setAutoFillBackground(true);
        auto *tata = new QVBoxLayout(&w);
        tata->addWidget(new NomorHalaman(10, 1234, [](int) {}));
        tata->addWidget(new NomorHalaman(0, 120, [](int) {}));
        tata->addWidget(new TampilLebih(60, 250, QStringLiteral("kontrak"), [](qint64) {}));
        UrutTabel urut;
        urut.kolom = 1;
        urut.turun = true;
        tata->addSpacing(12);
        auto *kartu = new QWidget;
        auto *tk = new QVBoxLayout(kartu);
        // No margins and no spacing, so the header and its rows join into one card as they would
        // in a list.
        tk->setContentsMargins(0, 0, 0, 0);
        tk->setSpacing(0);
        tk->addWidget(new KepalaDaftar(kolomContoh(), {}, false, urut, [](int) {}));
        tk->addWidget(new BarisDaftar(kolomContoh(), selContoh(), false, false, [] {}));
        // The flag that differs from the row above is set on the last row; the narrow list below
        // does the same with i == 1.
        tk->addWidget(new BarisDaftar(kolomContoh(), selContoh(), true, false, [] {}));
        tata->addWidget(kartu);
        tata->addSpacing(12);
        tata->addWidget(new TabelGeser(
            kolomGeser({"unit", "blok"}, 120), kolomGeser({"status", "luas", "harga", "aksi"}, 160), 3,
            QStringLiteral("luas"), true, [](const QString &) {}, 50,
            [](int r) -> std::optional<QColor> {
                // Tints the third row only, at 12% opacity; rows without a colour return no value.
                if (r == 2)
                    return alfa(Tok::aktif().peringatan, 0.12);
                return std::nullopt;
            }));
        // The stretch takes the spare height, so the widgets are not pulled apart in a window 700
        // high.
        tata->addStretch(1);
        w.resize(820, 700);
        w.show();
        // The grab waits for movement to settle, so the picture does not catch a widget halfway.
        QVERIFY(uji::tungguGerakDiam(&w));
        w.grab().save(folder + QStringLiteral("/halaman") + akhiran);

        // The list table on a narrow window: a sort menu and small cards.
        const QList<KolomDaftar> kolom{
            {QStringLiteral("Kode"), 2, std::nullopt, false},
            {QStringLiteral("Pelanggan"), 2, std::nullopt, false},
            {QStringLiteral("Nilai"), 2, std::nullopt, true},
            {QString(), 1, 28, false},
        };
        QWidget ponsel;
        ponsel.setAutoFillBackground(true);
        // 420 is below the limit of 720, so the same classes switch to the sort button and the
        // card form.
        ponsel.resize(420, 300);
        auto *tp = new QVBoxLayout(&ponsel);
        tp->setSpacing(0);
        tp->addWidget(new KepalaDaftar(kolom, {}, false, urut, [](int) {}));
        for (int i = 0; i < 2; ++i)
            tp->addWidget(new BarisDaftar(kolom,
                                          {new QLabel(QStringLiteral("BK/00") + QString::number(i + 1)),
                                           new QLabel(QStringLiteral("Budi Santoso")),
                                           new QLabel(QStringLiteral("Rp 125.000.000")), new PanahBaris},
                                          i == 1, false, [] {}));
        tp->addStretch(1);
        ponsel.show();
        QVERIFY(uji::tungguGerakDiam(&ponsel));
        // Each round writes two pictures, for example daftar_sempit_gelap.png, and the suffix
        // keeps the dark set from overwriting the light one.
        ponsel.grab().save(folder + QStringLiteral("/daftar_sempit") + akhiran);
    }
}

QTEST_MAIN(TabelTest)
#include "tabel_test.moc"
