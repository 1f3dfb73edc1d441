/*
 * Drives the report page's building blocks with real clicks and resizes: a sortable table, number
 * tiles with the row that lays them out, and the message panel. Table cases build rows from cells,
 * sort through a header, and read the result back from the displayed rows, so the source order and
 * the shown order are compared apart. Tap callbacks count into locals captured by reference, which
 * is how a case proves that a click did or did not arrive. Layout cases compute the expected
 * pixels from flex shares, gaps and minimum widths. Widgets are shown before they are clicked at
 * their centre, as the click position comes from their current size.
 */
#include "widgets/laporan_parts.h"
#include "widgets/tooltip_polos.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace lotwise;

namespace {

// The flex weights add up to 7, which the width checks rely on. The last column is flagged as
// numeric, and its header is expected to be right-aligned.
const QList<KolomTabel> kKolom{
    {QStringLiteral("Nama"), 3, false}, {QStringLiteral("Unit"), 2, false}, {QStringLiteral("Harga"), 2, true}};

// The cells follow the order of kKolom and carry text only, with no tap, hover text or second
// line.
QList<SelTabel> baris(const QString &nama, const QString &unit, const QString &harga)
{
    return {SelTabel{nama}, SelTabel{unit}, SelTabel{harga}};
}

// The first cell of every shown row.
QStringList namaTampil(const TabelLaporan &t)
{
    // Reads the order after sorting. The total row is not among the displayed rows, so it never
    // appears in this list.
    QStringList n;
    for (const auto &b : t.barisTampil())
        n << b.first().teks;
    return n;
}

// A failed check returns from this helper only; the calling case goes on with the failure already
// recorded.
void klikTengah(QWidget *w)
{
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

} // namespace

class LaporanPartsTest : public QObject {
    Q_OBJECT

private slots:
    void klikJudulMengurutkanTigaLangkah();
    void urutTetapSaatBarisDiganti();
    void judulPolosUntukSatuBaris_data();
    void judulPolosUntukSatuBaris();
    void selAngka();
    void selDenganAksi();
    void selDipakaiUlang();
    void tabelSempitDigulir();
    void ubinMenampilkanNilai();
    void barisUbinMembagiSlot();
    void pesanLaporan();
};

// Clicking a header sorts ascending, then descending, then restores the source order; absent
// values stay last; the total row stays where it is.
void LaporanPartsTest::klikJudulMengurutkanTigaLangkah()
{
    // The prices mix notations on purpose: they must sort by amount, not by text. "Rp 900.000" is
    // 900,000, "1,5 jt" is 1,500,000 and "Rp 2.000.000" is 2,000,000, while the en dash counts as
    // no value. Ascending therefore gives Dewi, Citra, Budi, then Ani.
    TabelLaporan t(kKolom,
                   {baris("Budi", "A-10", "Rp 2.000.000"), baris("Ani", "A-2", QString::fromUtf8("\u2013")),
                    baris("Citra", "B-1", "1,5 jt"), baris("Dewi", "A-3", "Rp 900.000")},
                   QList<SelTabel>{SelTabel{"Total"}, SelTabel{""}, SelTabel{"4,4 jt"}});
    t.resize(700, 400);
    t.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t));
    const QStringList asal{"Budi", "Ani", "Citra", "Dewi"};
    QCOMPARE(namaTampil(t), asal);
    QCOMPARE(t.judul(2)->ikonUrut(), QStringLiteral("unfold_more"));
    QCOMPARE(t.judul(2)->teksTooltip(), QStringLiteral("Urutkan harga"));
    QCOMPARE(t.judul(2)->rata(), Qt::Alignment(Qt::AlignRight));
    QCOMPARE(t.judul(2)->maksBaris(), 2);

    klikTengah(t.judul(2));
    // The pair is the column index and the direction, where false means ascending.
    QCOMPARE(t.urut(), (UrutTabel{2, false}));
    QCOMPARE(namaTampil(t), (QStringList{"Dewi", "Citra", "Budi", "Ani"}));
    QVERIFY(t.judul(2)->aktif());
    QVERIFY(!t.judul(0)->aktif());
    QCOMPARE(t.judul(2)->ikonUrut(), QStringLiteral("arrow_upward"));

    klikTengah(t.judul(2));
    QCOMPARE(namaTampil(t), (QStringList{"Budi", "Citra", "Dewi", "Ani"})); // absent still last
    QCOMPARE(t.judul(2)->ikonUrut(), QStringLiteral("arrow_downward"));

    klikTengah(t.judul(2));
    QCOMPARE(t.urut(), UrutTabel{});
    QCOMPARE(namaTampil(t), asal);
    QCOMPARE(t.judul(2)->ikonUrut(), QStringLiteral("unfold_more"));

    // Another column always starts ascending; unit codes read as texts.
    klikTengah(t.judul(2));
    // The price column was just sorted ascending, so a direction carried over to the next column
    // would show here as descending. Compared as text, "A-10" comes before "A-2" because "1" sorts
    // before "2".
    klikTengah(t.judul(1));
    QCOMPARE(t.urut(), (UrutTabel{1, false}));
    QCOMPARE(namaTampil(t), (QStringList{"Budi", "Ani", "Dewi", "Citra"}));

    // The total row is drawn but never sorted.
    QVERIFY(t.sel(-1, 0));
    QCOMPARE(t.total()->first().teks, QStringLiteral("Total"));
    // Row -1 addresses the total row, and row 3 is the last of the four data rows.
    QVERIFY(t.sel(-1, 0)->geometry().top() > t.sel(3, 0)->geometry().bottom());
}

// Replacing the rows keeps the chosen column and direction, and the new rows are sorted at once
// without another click.
void LaporanPartsTest::urutTetapSaatBarisDiganti()
{
    TabelLaporan t(kKolom, {baris("B", "", "2"), baris("A", "", "1")});
    t.resize(600, 300);
    t.klikJudul(0);
    QCOMPARE(namaTampil(t), (QStringList{"A", "B"}));
    t.setBaris({baris("z", "", "1"), baris("Y", "", "2"), baris("x", "", "3")});
    QCOMPARE(t.urut(), (UrutTabel{0, false}));
    // The capital Y between x and z shows that case is ignored; by character code it would come
    // first.
    QCOMPARE(namaTampil(t), (QStringList{"x", "Y", "z"}));
    QVERIFY(t.judul(0)->aktif());
}

void LaporanPartsTest::judulPolosUntukSatuBaris_data()
{
    QTest::addColumn<int>("jumlah");
    QTest::newRow("no rows") << 0;
    QTest::newRow("one row") << 1;
}

// With fewer than two rows there is nothing to order, so the header loses its icon, hover text and
// click, and a click leaves the sort state at its default.
void LaporanPartsTest::judulPolosUntukSatuBaris()
{
    QFETCH(int, jumlah);
    QList<QList<SelTabel>> b;
    for (int i = 0; i < jumlah; ++i)
        b << baris("A", "B", "1");
    TabelLaporan t(kKolom, b);
    t.resize(600, 300);
    t.show();
    QVERIFY(!t.judul(0)->bisaKlik());
    QCOMPARE(t.judul(0)->ikonUrut(), QString());
    QCOMPARE(t.judul(0)->teksTooltip(), QString());
    klikTengah(t.judul(0));
    QCOMPARE(t.urut(), UrutTabel{});
}

// A count of 0 shows the en dash, is not tappable and still sorts as the number 0.
void LaporanPartsTest::selAngka()
{
    int ketuk = 0;
    // The callback is dropped for a zero count, yet the cell keeps the number 0 as its sort value
    // behind the dash it displays.
    const SelTabel nol = SelTabel::angka(0, [&] { ++ketuk; });
    QCOMPARE(nol.teks, QString::fromUtf8("\u2013"));
    QVERIFY(!nol.onTap);
    QCOMPARE(bandingUrut(nol.nilaiUrut(), NilaiUrut(qint64(0))), 0);

    const SelTabel besar = SelTabel::angka(
        1234567, [&] { ++ketuk; }, WarnaTema(&Tok::bahaya));
    QCOMPARE(besar.teks, QStringLiteral("1.234.567"));
    QVERIFY(besar.onTap);
    QVERIFY(besar.warna.has_value());

    // In a table the 0 count sorts ahead of the 5, and the "–" text without a value stays last.
    const QList<KolomTabel> kolom{{"Blok", 1, false}, {"Jumlah", 1, true}};
    // Rows "a" and "c" display the same dash, but only "c" was made from a number. Ascending gives
    // 0, 5, absent; descending gives 5, 0, absent.
    TabelLaporan t(kolom, {{SelTabel{"a"}, SelTabel{QString::fromUtf8("\u2013")}},
                           {SelTabel{"b"}, SelTabel::angka(5)},
                           {SelTabel{"c"}, SelTabel::angka(0)}});
    t.klikJudul(1);
    QCOMPARE(namaTampil(t), (QStringList{"c", "b", "a"}));
    t.klikJudul(1);
    QCOMPARE(namaTampil(t), (QStringList{"b", "c", "a"}));
}

void LaporanPartsTest::selDenganAksi()
{
    int ketuk = 0;
    SelTabel link{"KRS/001"};
    link.onTap = [&] { ++ketuk; };
    link.tooltip = QStringLiteral("Rp 1.250.000");
    link.sub = QStringLiteral("Budi");
    TabelLaporan t(kKolom, {{link, SelTabel{"A-1"}, SelTabel{"1"}}, baris("x", "y", "2")});
    t.resize(600, 300);
    t.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t));
    QWidget *sel = t.sel(0, 0);
    QCOMPARE(sel->toolTip(), teksTooltipPolos(QStringLiteral("Rp 1.250.000")));
    klikTengah(sel);
    QCOMPARE(ketuk, 1);
    klikTengah(t.sel(0, 1)); // no action
    QCOMPARE(ketuk, 1);
    // Both rows belong to the same table, so the difference in height comes from the first row's
    // own content.
    QVERIFY(sel->height() > t.sel(1, 0)->height()); // the second line makes the row taller

    // A server's text as hover text is shown as typed, never as markup.
    SelTabel catatan{"KRS/002"};
    catatan.tooltip = QStringLiteral("<b>Lunas</b> &amp; DP");
    t.setBaris({{catatan, SelTabel{"A-2"}, SelTabel{"3"}}});
    QCOMPARE(t.sel(0, 0)->toolTip(), teksTooltipPolos(QStringLiteral("<b>Lunas</b> &amp; DP")));
}

// New rows take over the cell controls: a link whose tap replaces the rows leaves a plain cell
// without hover text, pointer or second line; rows that went are gone.
void LaporanPartsTest::selDipakaiUlang()
{
    // The callback needs the table and the table needs the link that holds the callback, so the
    // pointer is declared first and filled in after construction, before any click.
    TabelLaporan *t = nullptr;
    SelTabel link{"KRS/001"};
    link.sub = QStringLiteral("Budi");
    link.tooltip = QStringLiteral("Rp 1.250.000");
    link.onTap = [&t] { t->setBaris({baris("Baru", "B-1", "9")}); };
    TabelLaporan tabel(kKolom, {{link, SelTabel{"A-1"}, SelTabel{"1"}}, baris("x", "y", "2")});
    t = &tabel;
    tabel.resize(600, 300);
    tabel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tabel));
    QWidget *sel = tabel.sel(0, 0);
    // Saved as a number before the tap, because the same widget is resized when the new rows take
    // it over.
    const int tinggiDuaBaris = sel->height();
    QCOMPARE(sel->cursor().shape(), Qt::PointingHandCursor);
    klikTengah(sel);
    QCOMPARE(namaTampil(tabel), QStringList{"Baru"});
    QVERIFY(!tabel.sel(1, 0));
    // The rows are replaced while this very cell is handling its click, so the control has to
    // survive its own callback; the unchanged pointer shows that it was reused, not rebuilt.
    QCOMPARE(tabel.sel(0, 0), sel);
    QVERIFY(sel->toolTip().isEmpty());
    QCOMPARE(sel->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(sel->height() < tinggiDuaBaris);
}

// Narrower than 46 px per flex unit, the table keeps its minimum width inside a scroller.
void LaporanPartsTest::tabelSempitDigulir()
{
    TabelLaporan t(kKolom, {baris("A", "B", "1"), baris("C", "D", "2")});
    // The weights 3 + 2 + 2 at 46 px each give 322 px, wider than the 200 px window, so a
    // horizontal scroll range must appear.
    QCOMPARE(t.lebarMin(), 7 * 46);
    t.resize(200, 300);
    t.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t));
    auto *gulir = t.findChild<QScrollArea *>();
    QVERIFY(gulir);
    QCOMPARE(gulir->widget()->width(), 7 * 46);
    QVERIFY(gulir->horizontalScrollBar()->maximum() > 0);
    // The second column starts after three flex units, 138 px, and its header sits 8 px further
    // in.
    QCOMPARE(t.judul(1)->geometry().left(), 3 * 46 + 8);

    t.resize(700, 300);
    QTRY_COMPARE(gulir->widget()->width(), 700);
    QCOMPARE(gulir->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(t.judul(1)->geometry().left(), 300 + 8); // flex share of 700: 3/7
}

void LaporanPartsTest::ubinMenampilkanNilai()
{
    int ketuk = 0;
    UbinAngka u("Total Booking", "128", "receipt_long", &Tok::aksen, true, QStringLiteral("bulan ini"),
                [&] { ++ketuk; });
    QCOMPARE(u.label(), QStringLiteral("Total Booking"));
    QCOMPARE(u.nilai(), QStringLiteral("128"));
    QCOMPARE(u.sub(), std::optional<QString>(QStringLiteral("bulan ini")));
    // The flag set to true paints the card in the tile's own colour; the plain tile below leaves
    // it out and gets the surface colour.
    QCOMPARE(u.warnaKartu(), Tok::aktif().aksen);
    u.resize(200, u.heightForWidth(200));
    u.show();
    klikTengah(&u);
    QCOMPARE(ketuk, 1);

    UbinAngka polos("Unit", "12", "home", &Tok::sukses);
    QCOMPARE(polos.warnaKartu(), Tok::aktif().permukaan);
    QVERIFY(polos.heightForWidth(200) < u.heightForWidth(200)); // no sub line
    polos.setNilai("13", QStringLiteral("baru"));
    QCOMPARE(polos.nilai(), QStringLiteral("13"));
}

// Five tiles with room for three: three, then two of the same width and one empty slot.
void LaporanPartsTest::barisUbinMembagiSlot()
{
    QList<UbinAngka *> ubin;
    for (int i = 0; i < 5; ++i)
        ubin << new UbinAngka(QString::number(i), "0", "home", &Tok::aksen);
    // Only the last tile gets a long note, so the second row must grow while the first keeps its
    // height.
    ubin[4]->setNilai("9", QStringLiteral("catatan yang cukup panjang sehingga tile ini menjadi lebih tinggi"));
    BarisUbin b(ubin, 150);
    QCOMPARE(b.objectName(), QStringLiteral("ringkasan"));
    // A row of n tiles needs n × 150 px plus 12 px for each gap, so 473 px is one short of three.
    // However narrow the width, one tile remains, and at 5000 px the count stops at the five tiles
    // there are.
    QCOMPARE(b.perBaris(473), 2);
    QCOMPARE(b.perBaris(474), 3); // 3 × 150 + 2 × 12
    QCOMPARE(b.perBaris(10), 1);
    QCOMPARE(b.perBaris(5000), 5);

    b.resize(500, b.heightForWidth(500));
    b.show();
    const QRect r0 = ubin[0]->geometry();
    // QRect::right() is the last pixel inside the rectangle, hence the extra 1 here and the
    // expected 499 for a row 500 px wide.
    QCOMPARE(ubin[1]->geometry().left() - r0.right() - 1, 12);
    QCOMPARE(ubin[2]->geometry().right(), 499);
    QCOMPARE(ubin[3]->geometry().left(), 0);
    QCOMPARE(ubin[3]->geometry().top(), r0.bottom() + 1 + 12);
    QCOMPARE(ubin[3]->width(), r0.width());
    QCOMPARE(ubin[4]->width(), ubin[1]->width());
    QCOMPARE(ubin[4]->geometry().left(), ubin[1]->geometry().left());
    QCOMPARE(ubin[3]->height(), ubin[4]->height()); // the row takes its tallest tile's height
    QVERIFY(ubin[3]->height() > r0.height());
    QCOMPARE(b.heightForWidth(500), ubin[4]->geometry().bottom() + 1);
}

void LaporanPartsTest::pesanLaporan()
{
    // Without a retry callback the panel has no button at all.
    PesanLaporan tanpa("inbox", "Belum ada data", "Tidak ada booking pada periode ini.");
    QVERIFY(!tanpa.tombolCoba());
    QCOMPARE(tanpa.judul(), QStringLiteral("Belum ada data"));

    int coba = 0;
    PesanLaporan gagal("cloud_off", "Gagal memuat", "Periksa koneksi.", [&] { ++coba; });
    gagal.resize(500, gagal.sizeHint().height());
    gagal.show();
    QVERIFY(QTest::qWaitForWindowExposed(&gagal));
    QVERIFY(gagal.tombolCoba());
    QCOMPARE(gagal.tombolCoba()->label(), QStringLiteral("Coba lagi"));
    klikTengah(gagal.tombolCoba());
    QCOMPARE(coba, 1);
    auto *pesan = gagal.findChild<TeksTema *>(QStringLiteral("pesan"));
    QVERIFY(pesan);
    QCOMPARE(pesan->teks(), QStringLiteral("Periksa koneksi."));

    // On a narrow page a long message wraps, and the panel grows with it instead of cutting it.
    QWidget halaman;
    auto *lay = new QVBoxLayout(&halaman);
    auto *panjang = new PesanLaporan("inbox", "Belum ada penerimaan",
                                     "Tidak ada booking fee, pembayaran, atau titipan tercatat di Kavera pada "
                                     "Jumat, 1 Januari 2027.");
    lay->addWidget(panjang);
    lay->addStretch(1);
    // The height is ample and the stretch takes what is left over, so only the 280 px width puts
    // pressure on the text.
    halaman.resize(280, 900);
    halaman.show();
    QVERIFY(QTest::qWaitForWindowExposed(&halaman));
    auto *teks = panjang->findChild<TeksTema *>(QStringLiteral("pesan"));
    QTRY_VERIFY(teks->height() >= teks->heightForWidth(teks->width()));
    // More than two font heights shows that the message did wrap; otherwise the check above could
    // pass on a single line.
    QVERIFY(teks->heightForWidth(teks->width()) > 2 * QFontMetrics(teks->font()).height());
}

QTEST_MAIN(LaporanPartsTest)
#include "laporan_parts_test.moc"
