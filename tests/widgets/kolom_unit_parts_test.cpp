// The unit table's controls: cells (empty text, the status pill and resale icon, the overlap
// mark, tooltips as plain text), the column chooser that stays open while columns are ticked,
// and the legal switch button.

#include <QApplication>
#include <QBoxLayout>
#include <QHelpEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>

#include <memory>

#include "gerak_uji.h"
#include "tema_uji.h"
#include "widgets/baris_centang.h"
#include "widgets/form_parts.h"
#include "widgets/kolom_unit_parts.h"
#include "widgets/saklar.h"
#include "widgets/tooltip_polos.h"

using namespace lotwise;

namespace bj = boost::json;

namespace {

UnitLaporan unit(const char *json)
{
    return UnitLaporan::dari(UnitMonitoring(Baris::dari(bj::parse(json).as_object())), {});
}

SelUnit selKolom(const char *kunci, const UnitLaporan &u, ModeLaporan mode)
{
    return kolom_unit::cari(QString::fromLatin1(kunci))->sel(u, mode);
}

// A cell laid out in a window as the table places it.
struct Sel {
    explicit Sel(SelUnit s, RataSel rata = RataSel::kiri)
        : w(std::move(s), rata)
    {
        w.resize(140, 50);
        w.show();
    }
    KotakSelUnit w;
};

QStringList teksDi(const QWidget *w)
{
    QStringList t;
    for (const TeksTema *x : w->findChildren<TeksTema *>(Qt::FindDirectChildrenOnly))
        t.append(x->teks());
    return t;
}

} // namespace

class KolomUnitPartsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { uji::terapkanTema(); }
    void cleanup() { QToolTip::hideText(); }

    void selKosong()
    {
        Sel s(selKolom("um", unit(R"({"nom_um":"0"})"), ModeLaporan::mikro), RataSel::kanan);
        QCOMPARE(s.w.teksTampil(), QString("\u2014"));
        QVERIFY(s.w.heightForWidth(140) > 0);
        QCOMPARE(s.w.pil(), nullptr);
    }

    // In Akad mode the status reads "AKAD" in the success colour without the resale icon; in
    // Mikro a re-sold unit carries the icon with its own tooltip.
    void selStatus()
    {
        UnitLaporan u = unit(R"({"cus_nm":"A","is_akad":"1"})");
        u.jualUlang = true;
        Sel akad(selKolom("status", u, ModeLaporan::akad));
        QVERIFY(akad.w.pil());
        QCOMPARE(akad.w.pil()->teks(), QString("AKAD"));
        QCOMPARE(akad.w.pil()->warna(), Tok::aktif().sukses);
        QVERIFY(akad.w.rectJualUlang().isEmpty());

        UnitLaporan v = unit(R"({"cus_nm":"A","cr_byr_nm":"KPR"})");
        v.jualUlang = true;
        Sel mikro(selKolom("status", v, ModeLaporan::mikro));
        QCOMPARE(mikro.w.pil()->teks(), QString("BBL"));
        const QRectF ikon = mikro.w.rectJualUlang();
        QVERIFY(!ikon.isEmpty());
        QVERIFY(ikon.left() >= mikro.w.pil()->geometry().right());
        QCOMPARE(mikro.w.tooltipDi(ikon.center()), kTipJualUlang);
        QCOMPARE(mikro.w.tooltipDi(mikro.w.pil()->geometry().center()), QString());
    }

    void selIrisan()
    {
        Sel s(selKolom("unit", unit(R"({"cus_nm":"A","sprop_blok":"C-7","progress_real":"90"})"), ModeLaporan::mikro));
        QCOMPARE(s.w.teksTampil(), QString("C-7"));
        const QRectF r = s.w.rectIrisan();
        QVERIFY(!r.isEmpty());
        QVERIFY(r.bottom() <= s.w.height());
        QCOMPARE(s.w.tooltipDi(r.center()), QString("Unit ini juga muncul di tab Non Lot"));
        QCOMPARE(s.w.tooltipDi(QPointF(2, r.top() - 8)), QString());
    }

    // A cell given another one in place (a table redrawn for other rows) looks exactly as a
    // new cell of it: nothing measured or cut for the old text stays.
    void selGanti_data()
    {
        QTest::addColumn<QByteArray>("dari");
        QTest::addColumn<QByteArray>("ke");
        QTest::addColumn<QByteArray>("kolom");
        QTest::newRow("konsumen panjang ke pendek")
            << QByteArray(R"({"cus_nm":"Bambang Wahyu Kusumaningrat Sastrowardoyo Hadiningrat"})")
            << QByteArray(R"({"cus_nm":"Ani"})") << QByteArray("konsumen");
        QTest::newRow("konsumen pendek ke kosong")
            << QByteArray(R"({"cus_nm":"Ani"})") << QByteArray(R"({"cus_nm":""})") << QByteArray("konsumen");
        QTest::newRow("marketing dengan grup ke tanpa")
            << QByteArray(R"({"mrk_nm":"Sinta Dewi Lestari Putri","kry_group":"TIM UTARA"})")
            << QByteArray(R"({"mrk_nm":"Budi"})") << QByteArray("mkt");
        QTest::newRow("status lain") << QByteArray(R"({"cus_nm":"A","cr_byr_nm":"KPR"})")
                                     << QByteArray(R"({"cus_nm":"A","cr_byr_nm":"CASH KERAS"})")
                                     << QByteArray("status");
        QTest::newRow("unit irisan ke tanpa")
            << QByteArray(R"({"cus_nm":"A","sprop_blok":"C-7","progress_real":"90"})")
            << QByteArray(R"({"cus_nm":"A","sprop_blok":"D-12","progress_real":"10"})") << QByteArray("unit");
    }
    void selGanti()
    {
        QFETCH(QByteArray, dari);
        QFETCH(QByteArray, ke);
        QFETCH(QByteArray, kolom);
        const SelUnit baru = selKolom(kolom.constData(), unit(ke.constData()), ModeLaporan::mikro);
        Sel lama(selKolom(kolom.constData(), unit(dari.constData()), ModeLaporan::mikro));
        QVERIFY(QTest::qWaitForWindowExposed(&lama.w));
        lama.w.grab(); // measured and painted for the old cell
        lama.w.setSel(baru, RataSel::kiri);
        Sel segar(baru);
        QVERIFY(QTest::qWaitForWindowExposed(&segar.w));
        QCOMPARE(lama.w.heightForWidth(140), segar.w.heightForWidth(140));
        QCOMPARE(lama.w.teksTampil(), segar.w.teksTampil());
        QCOMPARE(lama.w.pil() != nullptr, segar.w.pil() != nullptr);
        QCOMPARE(lama.w.rectIrisan(), segar.w.rectIrisan());
        QCOMPARE(lama.w.grab().toImage(), segar.w.grab().toImage());
    }

    // Hover texts are shown exactly as written: markup stays text.
    void tooltipPolos()
    {
        SelUnit sel;
        sel.teks = QStringLiteral("<b>SHM</b>");
        sel.tooltip = QStringLiteral("<i>Sertifikat</i> & co");
        Sel s(sel);
        QVERIFY(QTest::qWaitForWindowExposed(&s.w));
        QHelpEvent e(QEvent::ToolTip, QPoint(5, 5), s.w.mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(&s.w, &e);
        QTRY_COMPARE(QToolTip::text(), teksTooltipPolos(sel.tooltip));
        QVERIFY(QToolTip::text().contains("&lt;i&gt;"));
        QCOMPARE(s.w.teksTampil(), QString("<b>SHM</b>"));
    }

    // Ticking hides or shows a column and the menu stays open; "Reset" shows every column; a
    // press outside closes it.
    void menuKolom()
    {
        QWidget jendela;
        jendela.resize(900, 900);
        // A field after the button in the focus chain (the page's search).
        auto *cari = new QLineEdit(&jendela);
        cari->move(40, 860);
        QList<QSet<QString>> diubah;
        auto *menu = new MenuKolom(
            MenuKolom::pasanganDasar(), {}, [&diubah](const QSet<QString> &s) { diubah.append(s); }, &jendela);
        menu->move(40, 30);
        jendela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&jendela));
        QCOMPARE(menu->label(), QString("Kolom"));
        QTest::mouseClick(menu->tombol(), Qt::LeftButton);
        QVERIFY(menu->terbuka());
        QWidget *panel = menu->panel();
        QVERIFY(panel && panel->isVisible());
        QCOMPARE(panel->geometry().top(), menu->tombol()->mapTo(&jendela, QPoint(0, menu->tombol()->height())).y() + 6);
        QCOMPARE(teksDi(panel), (QStringList{"PILIH KOLOM", "No & Konsumen selalu tampil"}));
        QCOMPARE(panel->findChildren<BarisCentang *>().size(), 15);
        QCOMPARE(menu->item("bank")->judul(), QString("Bank"));
        QVERIFY(menu->item("bank")->dicentang());
        QVERIFY(!menu->tombolReset()->isEnabled());

        QTest::mouseClick(menu->item("bank"), Qt::LeftButton);
        QCOMPARE(diubah, (QList<QSet<QString>>{{"bank"}}));
        QVERIFY(menu->terbuka());
        QVERIFY(!menu->item("bank")->dicentang());
        QCOMPARE(menu->tombol()->label(), QString("Kolom · 1 disembunyikan"));
        QTest::mouseClick(menu->item("tipe"), Qt::LeftButton);
        QCOMPARE(diubah.last(), (QSet<QString>{"bank", "tipe"}));
        QTest::mouseClick(menu->item("bank"), Qt::LeftButton);
        QCOMPARE(diubah.last(), QSet<QString>{"tipe"});
        QVERIFY(menu->tombolReset()->isEnabled());
        QTest::mouseClick(menu->tombolReset(), Qt::LeftButton);
        QCOMPARE(diubah.last(), QSet<QString>());
        QVERIFY(menu->item("tipe")->dicentang());
        QCOMPARE(menu->label(), QString("Kolom"));
        QVERIFY(menu->terbuka());

        // The page's own set (after its store) is followed by the label and the open menu.
        menu->setSembunyi({"um", "pct", "sp3k"});
        QCOMPARE(menu->label(), QString("Kolom · 3 disembunyikan"));
        QVERIFY(!menu->item("pct")->dicentang());

        // Closed by a press outside or by Escape, it hands the keyboard back to its button, not
        // to the next field.
        const int n = int(diubah.size());
        QTest::mouseClick(menu->panel()->parentWidget(), Qt::LeftButton, {}, QPoint(880, 880));
        QTRY_VERIFY(!menu->terbuka());
        QCOMPARE(diubah.size(), n);
        QCOMPARE(QApplication::focusWidget(), menu->tombol());
        QTest::mouseClick(menu->tombol(), Qt::LeftButton);
        QVERIFY(menu->terbuka());
        QTest::keyClick(menu->panel()->parentWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!menu->terbuka());
        QCOMPARE(QApplication::focusWidget(), menu->tombol());
        QVERIFY(!cari->hasFocus());
    }

    // A tap on the button asks for the other state, moving the switch for the switch's value;
    // the state changes only when the page sets it.
    void saklarLegal()
    {
        QList<bool> diminta;
        SaklarLegal b(false, [&diminta](bool v) { diminta.append(v); });
        b.resize(b.sizeHint());
        b.show();
        QVERIFY(QTest::qWaitForWindowExposed(&b));
        QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(b.width() - 10, b.height() / 2));
        QCOMPARE(diminta, QList<bool>{true});
        QVERIFY(!b.nyala());
        b.setNyala(true);
        QVERIFY(b.saklar()->nyala());
        QTest::mouseClick(b.saklar(), Qt::LeftButton);
        QCOMPARE(diminta, (QList<bool>{true, false}));
        // Reached by Tab, it is worked by the keyboard too.
        QVERIFY(b.focusPolicy() & Qt::TabFocus);
        QTest::keyClick(&b, Qt::Key_Space);
        QTest::keyClick(&b, Qt::Key_Return);
        QCOMPARE(diminta, (QList<bool>{true, false, false, false}));
        const std::unique_ptr<Tombol> excel(tombolExcel({}));
        QCOMPARE(excel->label(), QString("Excel"));
    }

    // A row of cells under the toolbar controls, the column menu open, light and dark, for a
    // look by eye (LOTWISE_GAMBAR).
    void gambar()
    {
        const QString folder = uji::folderGambar();
        if (folder.isEmpty())
            QSKIP("LOTWISE_GAMBAR not set");
        UnitLaporan u = unit(R"({"cus_nm":"SITI <b>aminah</b> binti abdullah panjang","sprop_blok":"C-7",
            "mrk_nm":"BUDI santoso","kry_group":"Tim Barat","sprop_type":"Tipe  36 /  72 komersial hook",
            "progress_real":"90","nom_um_total_konsumen":"12500000","persen_bayar_um_konsumen":"45.5",
            "book_tgl":"2024-03-10","cr_byr_nm":"KPR","items_legal":[{"lt_nm":"IMB","lt_no":"IMB/77/2024",
            "lt_status":"1","lt_tgl":"2024-05-02"},{"lt_nm":"AJB","lt_no":"","lt_status":"1"},
            {"lt_nm":"PPJB","lt_no":"PPJB-9","lt_status":"0"}]})");
        u.jualUlang = true;
        for (const bool gelap : {false, true}) {
            uji::terapkanTema(gelap);
            QWidget jendela;
            jendela.resize(1100, 760);
            jendela.setAutoFillBackground(true);
            auto *lapis = new QVBoxLayout(&jendela);
            auto *alat = new QHBoxLayout;
            auto *menu = new MenuKolom(MenuKolom::pasanganDasar(), {"bank", "wwc"}, {}, &jendela);
            alat->addStretch();
            alat->addWidget(menu);
            alat->addWidget(new SaklarLegal(true, {}, &jendela));
            alat->addWidget(new SaklarLegal(false, {}, &jendela));
            alat->addWidget(tombolExcel({}, &jendela));
            lapis->addLayout(alat);
            for (const QList<const char *> &deret :
                 {QList<const char *>{"konsumen", "mkt", "unit", "tipe", "prog", "um", "pct"},
                  QList<const char *>{"status", "booking", "legal-IMB", "legal-AJB", "legal-PPJB", "legal-BPHTB",
                                      "wwc"}}) {
                auto *baris = new QHBoxLayout;
                baris->setSpacing(24);
                for (const char *k : deret) {
                    const KolomUnit *kol = kolom_unit::cari(QString::fromLatin1(k));
                    auto *sel = new KotakSelUnit(kol->sel(u, ModeLaporan::mikro), kol->rata, &jendela);
                    sel->setFixedSize(int(kol->lebar) - 24, 50);
                    baris->addWidget(sel);
                }
                baris->addStretch();
                lapis->addLayout(baris);
            }
            lapis->addStretch();
            jendela.show();
            QVERIFY(QTest::qWaitForWindowExposed(&jendela));
            menu->buka();
            QVERIFY(uji::tungguGerakDiam(&jendela));
            jendela.grab().save(
                folder + (gelap ? QStringLiteral("/kolom_unit_gelap.png") : QStringLiteral("/kolom_unit_terang.png")));
        }
        uji::terapkanTema();
    }
};

QTEST_MAIN(KolomUnitPartsTest)
#include "kolom_unit_parts_test.moc"
