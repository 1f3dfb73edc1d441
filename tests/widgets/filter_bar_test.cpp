/*
 * Checks the period calculations behind list filters, the filter bar with its sheet, and the
 * shared range dialog. LayarContoh plays the screen that owns the filter state: a tap on a chip or
 * cross calls back into setel(), which stores the new state and hands the bar a fresh list of
 * active filters. The bar changes at once, while an open sheet follows a little later, so its
 * checks wait with QTRY macros. Expected dates are worked out against a given today, not the
 * clock.
 */
#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QMouseEvent>
#include <QtTest>

#include <memory>

#include "gerak_uji.h"
#include "tema_uji.h"
#include "theme.h"
#include "widgets/dialog_rentang.h"
#include "widgets/filter_bar.h"
#include "widgets/form_parts.h"

using namespace lotwise;

namespace {

// A list screen's filter state in miniature: a period, a status and a search field.
struct LayarContoh {
    Periode periode = Periode::semua;
    QString status; // empty: every status
    // setel() uses this without a check, so it has to be assigned first, by bangun() or by the
    // test itself.
    BarFilter *bar = nullptr;
    // With false, bagian() gives no sections, and the bar then has neither a button nor a sheet.
    bool denganBagian = true;

    // The period comes first and the status second if set; the tests rely on this when they take
    // chip 0 or 1. An entry without a callback is shown but neither removable nor counted. Each
    // removal keeps the other filter.
    QList<FilterAktif> aktif()
    {
        QList<FilterAktif> a;
        if (periode == Periode::semua)
            a.append({QStringLiteral("Periode: Semua"), {}});
        else
            a.append({QStringLiteral("Periode: ") + labelPeriode(periode), [this] { setel(Periode::semua, status); }});
        if (!status.isEmpty())
            a.append({QStringLiteral("Status: ") + status, [this] { setel(periode, {}); }});
        return a;
    }
    QList<BagianFilter> bagian()
    {
        if (!denganBagian)
            return {};
        BagianFilter b;
        b.judul = QStringLiteral("Status");
        // A function, not a finished widget: each call builds new chips that read the status of
        // that moment, which is how the sheet gets to show a new choice.
        b.isi = [this]() -> QWidget * {
            auto *d = new DeretChip;
            // Each chip keeps its own copy of s, because the loop variable is gone by the time of
            // the tap.
            for (const QString &s : {QStringLiteral("Aktif"), QStringLiteral("Lunas")})
                d->tambah(new ChipPil(s, status == s, [this, s] { setel(periode, s); }));
            return d;
        };
        return {b};
    }
    // Every change goes through here. The fields must be written before perbarui(), since aktif()
    // builds the list from them: setel(hari7, "Lunas") gives two chips and a count of 2.
    void setel(Periode p, const QString &s)
    {
        periode = p;
        status = s;
        bar->perbarui(aktif(), [this] { setel(Periode::semua, {}); });
    }
    BarFilter *bangun(QWidget *induk)
    {
        auto *cari = new QLineEdit;
        // The sections go in as a function, so they can be asked for anew, but the active filters
        // as a finished list, which is why setel() has to send a new one.
        bar = new BarFilter(
            {cari}, {}, [this] { return bagian(); }, aktif(), [this] { setel(Periode::semua, {}); }, induk);
        return bar;
    }
};

// The row can hold other widgets, such as "Hapus semua", so only those named chipAktif are taken,
// in display order. Without a row the list is empty.
QList<QWidget *> chips(BarFilter *bar)
{
    QList<QWidget *> h;
    if (!bar->deretAktif())
        return h;
    for (const auto &w : bar->deretAktif()->anak())
        if (w && w->objectName() == QLatin1String("chipAktif"))
            h.append(w);
    return h;
}

// Searches all levels below akar and gives null if nothing has the name, which the tests use to
// check absence. They search again after a change instead of keeping the pointer.
QWidget *anak(QWidget *akar, const char *nama)
{
    return akar->findChild<QWidget *>(QLatin1String(nama));
}

} // namespace

class FilterBarTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rentang_data();
    void rentang();
    void labelDanTeks();
    void pilihanPicker();
    void periodeBagianDanChip();
    void tanpaFilterHapus();
    void ukuranTeksKembali();
    void chipDanLembarSelaras();
    void tanpaBagian();
    void tataSempitLebar();
    void gambar();
    void dialogRentangMemberiRentang();
};

// Ranges include both end days. An invalid date in the expected columns means that no range at all
// is expected.
void FilterBarTest::rentang_data()
{
    QTest::addColumn<int>("periode");
    QTest::addColumn<QDate>("hariIni");
    QTest::addColumn<QDate>("awal");
    QTest::addColumn<QDate>("akhir");
    const auto p = [](Periode x) { return static_cast<int>(x); };
    // 26 to 29 February are four days and 1 to 3 March three more, together seven.
    QTest::newRow("7 hari, tanggal 3: mulai di bulan lalu")
        << p(Periode::hari7) << QDate(2024, 3, 3) << QDate(2024, 2, 26) << QDate(2024, 3, 3);
    QTest::newRow("7 hari, 1 Januari: mulai di tahun lalu")
        << p(Periode::hari7) << QDate(2025, 1, 1) << QDate(2024, 12, 26) << QDate(2025, 1, 1);
    // 10 to 29 February are 20 days and 1 to 10 March ten more, together 30.
    QTest::newRow("30 hari melewati 29 Februari")
        << p(Periode::hari30) << QDate(2024, 3, 10) << QDate(2024, 2, 10) << QDate(2024, 3, 10);
    // One day in January, 28 in February and one in March make 30.
    QTest::newRow("30 hari, tahun bukan kabisat")
        << p(Periode::hari30) << QDate(2023, 3, 1) << QDate(2023, 1, 31) << QDate(2023, 3, 1);
    QTest::newRow("bulan ini, hari pertama")
        << p(Periode::bulanIni) << QDate(2024, 5, 1) << QDate(2024, 5, 1) << QDate(2024, 5, 1);
    QTest::newRow("bulan ini, hari terakhir")
        << p(Periode::bulanIni) << QDate(2024, 2, 29) << QDate(2024, 2, 1) << QDate(2024, 2, 29);
    QTest::newRow("bulan ini, 1 Januari")
        << p(Periode::bulanIni) << QDate(2025, 1, 1) << QDate(2025, 1, 1) << QDate(2025, 1, 1);
    QTest::newRow("tahun ini, 1 Januari sama dengan bulan ini")
        << p(Periode::tahunIni) << QDate(2025, 1, 1) << QDate(2025, 1, 1) << QDate(2025, 1, 1);
    QTest::newRow("tahun ini, 31 Desember")
        << p(Periode::tahunIni) << QDate(2024, 12, 31) << QDate(2024, 1, 1) << QDate(2024, 12, 31);
    QTest::newRow("semua: tanpa batas") << p(Periode::semua) << QDate(2024, 6, 15) << QDate() << QDate();
    QTest::newRow("kustom belum dipilih: tanpa batas")
        << p(Periode::kustom) << QDate(2024, 6, 15) << QDate() << QDate();
}

void FilterBarTest::rentang()
{
    QFETCH(int, periode);
    QFETCH(QDate, hariIni);
    QFETCH(QDate, awal);
    QFETCH(QDate, akhir);
    const auto r = rentangPeriode(static_cast<Periode>(periode), hariIni);
    // Compared first, so an unlimited period passes without looking at dates, and a missing range
    // fails here.
    QCOMPARE(r.has_value(), awal.isValid());
    if (r) {
        QCOMPARE(r->awal, awal);
        QCOMPARE(r->akhir, akhir);
    }
}

void FilterBarTest::labelDanTeks()
{
    QStringList label;
    for (Periode p : semuaPeriode())
        label << labelPeriode(p);
    QCOMPARE(label, QStringList({"7 Hari", "30 Hari", "Bulan Ini", "Tahun Ini", "Semua", "Pilih Tanggal"}));

    const RentangTanggal r{QDate(2024, 3, 1), QDate(2024, 3, 31)};
    // The chosen range comes back unchanged, even though today lies in another year.
    QCOMPARE(rentangPeriode(Periode::kustom, QDate(2025, 1, 1), r), std::optional<RentangTanggal>(r));
    QCOMPARE(teksPeriode(Periode::kustom, r), QString::fromUtf8("01/03/2024 – 31/03/2024"));
    QCOMPARE(teksPeriode(Periode::kustom, std::nullopt), QStringLiteral("Pilih Tanggal"));
    // A range kept from before does not change another period's text.
    QCOMPARE(teksPeriode(Periode::hari7, r), QStringLiteral("7 Hari"));
}

void FilterBarTest::pilihanPicker()
{
    const QDateTime sekarang(QDate(2024, 3, 5), QTime(8, 0));
    const PilihanRentang a = pilihanRentang(sekarang, std::nullopt);
    QCOMPARE(a.pertama, QDate(2018, 1, 1));
    QCOMPARE(a.terakhir, QDate(2025, 1, 1));
    // With no earlier choice the picker starts 30 days back: 5 March less 30 is 4 February in a
    // leap year. This span counts 31 days, one more than Periode::hari30.
    QCOMPARE(a.awal.awal, QDate(2024, 2, 4));
    QCOMPARE(a.awal.akhir, QDate(2024, 3, 5));
    const RentangTanggal dulu{QDate(2023, 1, 1), QDate(2023, 1, 31)};
    // An earlier choice is offered again as it was.
    QCOMPARE(pilihanRentang(sekarang, dulu).awal, dulu);
}

void FilterBarTest::periodeBagianDanChip()
{
    QList<Periode> dipilih;
    auto pilih = [&dipilih](Periode p) { dipilih << p; };
    const RentangTanggal r{QDate(2024, 3, 1), QDate(2024, 3, 31)};

    // "Periode: Semua" is neither removable nor counted.
    const FilterAktif semua = filterPeriode(Periode::semua, r, pilih);
    QCOMPARE(semua.label, QStringLiteral("Periode: Semua"));
    QVERIFY(!semua.onHapus);
    QCOMPARE(BarFilter::hitungAktif({semua}), 0);

    const FilterAktif kustom = filterPeriode(Periode::kustom, r, pilih);
    QCOMPARE(kustom.label, QString::fromUtf8("Periode: 01/03/2024 – 31/03/2024"));
    // Removing the period filter means choosing "Semua" through the same callback as the chips.
    kustom.onHapus();
    QCOMPARE(dipilih, QList<Periode>{Periode::semua});

    // Six chips in member order; the kustom one shows the range while it is in force.
    const BagianFilter b = bagianPeriode(Periode::kustom, r, pilih);
    QCOMPARE(b.judul, QStringLiteral("Periode"));
    // The widget comes without a parent, so the test has to own it.
    std::unique_ptr<QWidget> isi(b.isi());
    QStringList label;
    QList<bool> pilihan;
    for (ChipPil *c : isi->findChildren<ChipPil *>()) {
        label << c->label();
        pilihan << c->dipilih();
    }
    QCOMPARE(label, QStringList({"7 Hari", "30 Hari", "Bulan Ini", "Tahun Ini", "Semua",
                                 QString::fromUtf8("01/03/2024 – 31/03/2024")}));
    QCOMPARE(pilihan, QList<bool>({false, false, false, false, false, true}));
    dipilih.clear();
    // Index 2 is "Bulan Ini", as the list of labels above confirms.
    isi->findChildren<ChipPil *>().at(2)->klik();
    QCOMPARE(dipilih, QList<Periode>{Periode::bulanIni});

    // Another period: the kustom chip shows its label again.
    std::unique_ptr<QWidget> lain(bagianPeriode(Periode::hari7, r, pilih).isi());
    QCOMPARE(lain->findChildren<ChipPil *>().at(5)->label(), QStringLiteral("Pilih Tanggal"));
}

void FilterBarTest::tanpaFilterHapus()
{
    // Only "Periode: Semua" is in force: it is shown but neither counted nor removable.
    QWidget jendela;
    jendela.resize(900, 500);
    LayarContoh layar;
    BarFilter *bar = layar.bangun(&jendela);
    // The window has no layout, so the test gives the bar its height for this width itself.
    bar->setGeometry(0, 0, 900, bar->heightForWidth(900));
    jendela.show();
    QCOMPARE(bar->jumlah(), 0);
    QCOMPARE(chips(bar).size(), 1);
    QVERIFY(!anak(bar, "hapusSemua"));
    QVERIFY(bar->tombolFilter());

    LembarFilter *lembar = bar->buka();
    QVERIFY(lembar);
    QVERIFY(!anak(lembar, "jumlahAktif"));
    QWidget *reset = anak(lembar, "resetLembar");
    QVERIFY(reset);
    // With nothing to clear, the reset button stays but is disabled.
    QVERIFY(!reset->isEnabled());

    // A tap on the barrier closes the sheet; a tap on the sheet does not.
    QPointer<LembarFilter> p = lembar;
    QTest::mouseClick(lembar, Qt::LeftButton, {}, lembar->rectPanel().center());
    QVERIFY(p && p->isVisible());
    // The corner lies outside the panel, on the barrier. The sheet is deleted some time after the
    // tap, so the QPointer is watched until it turns null.
    QTest::mouseClick(lembar, Qt::LeftButton, {}, QPoint(5, 5));
    QTRY_VERIFY(!p);
    QVERIFY(!bar->lembar());

    // Dragging the sheet down by its handle closes it too.
    p = bar->buka();
    // The panel's place is final only after the slide-in; a handle position read earlier would
    // miss.
    QVERIFY(uji::tungguGerakDiam(p)); // the slide-in
    // QRect::bottom() is the last row inside the rectangle, hence height - 1.
    QCOMPARE(p->rectPanel().bottom(), p->height() - 1);
    const QPoint pegangan(p->rectPanel().center().x(), p->rectPanel().top() + 10);
    QTest::mousePress(p, Qt::LeftButton, {}, pegangan);
    QTest::mouseMove(p, pegangan + QPoint(0, 200));
    QTest::mouseRelease(p, Qt::LeftButton, {}, pegangan + QPoint(0, 200));
    QTRY_VERIFY(!p);
}

void FilterBarTest::ukuranTeksKembali()
{
    // The chips in force and the bar follow the text size up and back to where they were.
    QWidget jendela;
    jendela.resize(900, 500);
    LayarContoh layar;
    // Set before bangun(), so the bar starts with this filter and needs no setel().
    layar.periode = Periode::hari30;
    BarFilter *bar = layar.bangun(&jendela);
    bar->setGeometry(0, 0, 900, bar->heightForWidth(900));
    jendela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&jendela));
    // Rebuilds the theme with only the text scale changed.
    auto skala = [](qreal s) {
        Tema::aktif().terapkan(buildTheme(Aksen::dari(0).warna, false, QStringLiteral("Inter"), s));
    };
    QCOMPARE(chips(bar).size(), 1);
    // The layout follows the theme change later, so the size is awaited before it is stored.
    QTRY_COMPARE(chips(bar).at(0)->size(), chips(bar).at(0)->sizeHint());
    const QSize awal = chips(bar).at(0)->size();

    skala(1.2);
    QTRY_COMPARE(chips(bar).at(0)->size(), chips(bar).at(0)->sizeHint());
    QVERIFY(chips(bar).at(0)->width() > awal.width());
    skala(1.0);
    // Exactly the first size, so scaling up and down leaves no rest behind.
    QTRY_COMPARE(chips(bar).at(0)->size(), awal);
    uji::terapkanTema();
}

void FilterBarTest::chipDanLembarSelaras()
{
    QWidget jendela;
    jendela.resize(900, 600);
    LayarContoh layar;
    BarFilter *bar = layar.bangun(&jendela);
    bar->setGeometry(0, 0, 900, 200);
    jendela.show();

    // One removable filter: counted, no "Hapus semua".
    layar.setel(Periode::hari7, {});
    QCOMPARE(bar->jumlah(), 1);
    QVERIFY(!anak(bar, "hapusSemua"));

    // Tapping a chip outside its cross opens the sheet.
    QWidget *chipPeriode = chips(bar).at(0);
    // 14 px from the left is on the label. The cross sits at the other end, about 17 px from the
    // right edge.
    QTest::mouseClick(chipPeriode, Qt::LeftButton, {}, QPoint(14, chipPeriode->height() / 2));
    // Kept to the end of the test: a QPointer that is still set shows that the same sheet stayed
    // open through all changes.
    QPointer<LembarFilter> lembar = bar->lembar();
    QVERIFY(lembar);
    QCOMPARE(lembar->jumlah(), 1);

    // A choice in the open sheet shows there right after the tap.
    QList<ChipPil *> pil = lembar->findChildren<ChipPil *>();
    QCOMPARE(pil.size(), 2);
    // The second chip is "Lunas". Its callback runs setel() within the click, so the status and
    // the bar's count are right at once and only the sheet needs waiting for.
    QTest::mouseClick(pil.at(1), Qt::LeftButton);
    QCOMPARE(layar.status, QStringLiteral("Lunas"));
    QCOMPARE(bar->jumlah(), 2);
    QTRY_COMPARE(lembar->jumlah(), 2);
    QTRY_VERIFY(anak(lembar, "jumlahAktif"));
    QTRY_COMPARE(static_cast<TeksTema *>(anak(lembar, "jumlahAktif"))->teks(), QStringLiteral("2 aktif"));
    QTRY_VERIFY(anak(lembar, "resetLembar")->isEnabled());
    // Looked up again, because a refreshed section consists of new chips. Hidden ones are passed
    // over.
    ChipPil *lunas = nullptr;
    for (ChipPil *c : lembar->findChildren<ChipPil *>())
        if (c->isVisible() && c->label() == QLatin1String("Lunas"))
            lunas = c;
    QVERIFY(lunas);
    QVERIFY(lunas->dipilih());

    // Two removable filters: "Hapus semua" appears in the bar.
    QVERIFY(anak(bar, "hapusSemua"));

    // The cross removes its filter; the sheet stays open and follows.
    QWidget *chipStatus = chips(bar).at(1);
    QVERIFY(chipStatus->width() > 0);
    QTest::mouseClick(chipStatus, Qt::LeftButton, {}, QPoint(chipStatus->width() - 17, chipStatus->height() / 2));
    // The cross cleared the status only. The period remains, so the count falls to 1 and not to 0.
    QCOMPARE(layar.status, QString());
    QCOMPARE(bar->jumlah(), 1);
    QTRY_COMPARE(lembar->jumlah(), 1);
    QVERIFY(lembar);

    // Reset in the sheet clears everything and leaves the sheet open.
    QTRY_VERIFY(anak(lembar, "resetLembar") && anak(lembar, "resetLembar")->isEnabled());
    // Runs the reset callback that setel() gave to the bar, back to "Semua" without a status.
    static_cast<Tombol *>(anak(lembar, "resetLembar"))->klik();
    QCOMPARE(layar.periode, Periode::semua);
    QTRY_COMPARE(lembar->jumlah(), 0);
    QTRY_VERIFY(!anak(lembar, "resetLembar")->isEnabled());
    QVERIFY(lembar);

    // "Tampilkan Hasil" closes it without changing anything.
    QSignalSpy tutup(bar, &BarFilter::lembarDitutup);
    static_cast<Tombol *>(anak(lembar, "tampilkanHasil"))->klik();
    // The signal comes within the click, while the sheet object itself disappears later.
    QCOMPARE(tutup.count(), 1);
    QTRY_VERIFY(!lembar);
    QCOMPARE(bar->jumlah(), 0);
}

void FilterBarTest::tanpaBagian()
{
    QWidget jendela;
    jendela.resize(900, 500);
    LayarContoh layar;
    layar.denganBagian = false;
    // Set before the bar is built, so the status chip is at index 1 behind the period.
    layar.status = QStringLiteral("Aktif");
    BarFilter *bar = layar.bangun(&jendela);
    bar->setGeometry(0, 0, 900, 200);
    jendela.show();
    QVERIFY(!bar->tombolFilter());
    QWidget *chip = chips(bar).at(1);
    // Beside the cross a tap would open the sheet; without sections there is none, and the filter
    // must stay.
    QTest::mouseClick(chip, Qt::LeftButton, {}, QPoint(14, chip->height() / 2));
    QVERIFY(!bar->lembar());
    QCOMPARE(layar.status, QStringLiteral("Aktif"));
    QTest::mouseClick(chip, Qt::LeftButton, {}, QPoint(chip->width() - 17, chip->height() / 2));
    QCOMPARE(layar.status, QString());
}

void FilterBarTest::tataSempitLebar()
{
    for (int lebar : {1000, 480}) {
        BarFilter *bar = nullptr;
        LayarContoh layar;
        auto *proyek = new QLineEdit;
        auto *cari = new QLineEdit;
        // Built by hand, because bangun() offers just one control. The weights 2 and 3 share out
        // the width of the two fields.
        bar = new BarFilter({proyek, cari}, {2, 3}, [&layar] { return layar.bagian(); }, layar.aktif(), {});
        layar.bar = bar;
        bar->resize(lebar, bar->heightForWidth(lebar));
        bar->show();
        QWidget *tombol = bar->tombolFilter();
        QVERIFY(tombol);
        if (lebar >= 720) {
            // One row, weights 2 : 3, the button at its end.
            QCOMPARE(proyek->y(), cari->y());
            // Widths in the ratio 2 : 3 give equal products, for example 200 and 300 with 600 on
            // both sides. The 5 px allow for rounding.
            QVERIFY(qAbs(cari->width() * 2 - proyek->width() * 3) <= 5);
            // The button ends 16 px before the bar's edge; the -1 is there because right() names
            // the last column inside.
            QCOMPARE(tombol->geometry().right(), bar->width() - 1 - 16);
            QVERIFY(tombol->x() > cari->geometry().right());
        } else {
            // One line each; the button beside the last control.
            QVERIFY(cari->y() > proyek->y());
            // The middles are compared, as button and field may differ in height.
            QCOMPARE(tombol->y() + tombol->height() / 2, cari->y() + cari->height() / 2);
            QVERIFY(tombol->x() > cari->geometry().right());
            // Only the last line gives up width to the button; the first field runs the full width
            // less 24 px.
            QCOMPARE(proyek->width(), bar->width() - 24);
        }
        // The bar has no parent here, so nothing else would delete it.
        delete bar;
    }
}

void FilterBarTest::gambar()
{
    // Renders the bar and the open sheet in both brightnesses for a look by eye.
    const QString folder = uji::folderGambar();
    if (folder.isEmpty())
        QSKIP("LOTWISE_GAMBAR not set");
    for (bool gelap : {false, true}) {
        uji::terapkanTema(gelap);
        QWidget jendela;
        jendela.resize(900, 560);
        jendela.setAutoFillBackground(true);
        LayarContoh layar;
        BarFilter *bar = layar.bangun(&jendela);
        layar.setel(Periode::bulanIni, QStringLiteral("Lunas"));
        // The height is asked for after setel(), when both chips are in place. 868 is 900 less 16
        // px on each side.
        bar->setGeometry(16, 16, 868, bar->heightForWidth(868));
        jendela.show();
        QVERIFY(uji::tungguGerakDiam(&jendela));
        const QString akhiran = gelap ? QStringLiteral("_gelap.png") : QStringLiteral("_terang.png");
        jendela.grab().save(folder + QStringLiteral("/bar") + akhiran);
        bar->buka();
        QVERIFY(uji::tungguGerakDiam(&jendela));
        jendela.grab().save(folder + QStringLiteral("/lembar") + akhiran);

        // Narrow: one line per control, the button beside the last one.
        QWidget ponsel;
        ponsel.resize(420, 260);
        ponsel.setAutoFillBackground(true);
        LayarContoh kecil;
        auto *proyek = new QLineEdit;
        auto *cari = new QLineEdit;
        kecil.bar = new BarFilter(
            {proyek, cari}, {2, 3}, [&kecil] { return kecil.bagian(); }, kecil.aktif(),
            [&kecil] { kecil.setel(Periode::semua, {}); }, &ponsel);
        // Again before the geometry, since the chips decide the height at a width of 396.
        kecil.setel(Periode::hari30, QStringLiteral("Aktif"));
        kecil.bar->setGeometry(12, 12, 396, kecil.bar->heightForWidth(396));
        ponsel.show();
        QVERIFY(uji::tungguGerakDiam(&ponsel));
        ponsel.grab().save(folder + QStringLiteral("/bar_sempit") + akhiran);
    }
}

// The range picker every list shares: its own title and names, the initial range, and an end
// that never lies before the start.
void FilterBarTest::dialogRentangMemberiRentang()
{
    QWidget jendela;
    jendela.resize(900, 640);
    jendela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&jendela));
    const PilihanRentang pilihan{QDate(2018, 1, 1), QDate(2027, 1, 1), {QDate(2026, 3, 1), QDate(2026, 3, 31)}};
    // Two levels: the outer one is filled once the dialog has ended, the inner one tells whether
    // it gave a range.
    std::optional<std::optional<RentangTanggal>> hasil;
    // Gets the task and the target as parameters, which a coroutine keeps in its own frame.
    // Captures would stay in the lambda object instead.
    auto simpan = [](QCoro::Task<std::optional<RentangTanggal>> t,
                     std::optional<std::optional<RentangTanggal>> *keluar) -> QCoro::Task<> {
        std::optional<RentangTanggal> r = co_await std::move(t);
        *keluar = r;
    };
    QCoro::Task<std::optional<RentangTanggal>> dialog =
        dialogRentang(&jendela, pilihan, QStringLiteral("Pilih periode tanggal kontrak"), QStringLiteral("kontrak"));
    // Kept in a variable while the test operates the dialog; the task runs up to its co_await here
    // and goes on when the dialog ends.
    QCoro::Task<> tugas = simpan(std::move(dialog), &hasil);

    QWidget *kartu = nullptr;
    // The name passed to the dialog, "kontrak", starts the object names of its parts, so they can
    // be found without knowing the layout.
    QTRY_VERIFY((kartu = jendela.findChild<QWidget *>(QStringLiteral("kontrak.pilihRentang"))));
    bool adaJudul = false;
    for (const TeksTema *t : kartu->findChildren<TeksTema *>())
        adaJudul = adaJudul || t->teks() == u"Pilih periode tanggal kontrak";
    QVERIFY(adaJudul);
    auto *dari = kartu->findChild<QDateEdit *>(QStringLiteral("kontrak.rentang.dari"));
    auto *sampai = kartu->findChild<QDateEdit *>(QStringLiteral("kontrak.rentang.sampai"));
    QVERIFY(dari && sampai);
    QCOMPARE(dari->date(), QDate(2026, 3, 1));
    QCOMPARE(sampai->date(), QDate(2026, 3, 31));
    dari->setDate(QDate(2026, 4, 10)); // past the end: the end follows
    // 10 April lies after 31 March, so the end moves along and leaves a range of one day.
    QCOMPARE(sampai->date(), QDate(2026, 4, 10));
    auto *pilih = kartu->findChild<Tombol *>(QStringLiteral("kontrak.rentang.pilih"));
    QVERIFY(pilih);
    QTest::mouseClick(pilih, Qt::LeftButton);
    QTRY_VERIFY(hasil.has_value());
    QVERIFY(hasil->has_value());
    // The first star opens the finished result, the second the range inside it.
    QCOMPARE(**hasil, (RentangTanggal{QDate(2026, 4, 10), QDate(2026, 4, 10)}));
}

QTEST_MAIN(FilterBarTest)
#include "filter_bar_test.moc"
