// The rows and cards of the construction page: texts and colours of a group and a unit, wide and
// narrow, while the facility map loads and once it is there; the tag mark; pictures for review.
#include <QPixmap>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

#include "gerak_uji.h"
#include "json_uji.h"
#include "screens/teknik/kartu_spk.h"
#include "services/fasilitas_proyek.h"
#include "tema_uji.h"
#include "utils/format.h"
#include "widgets/form_parts.h"
#include "widgets/kontrol.h"
#include "widgets/tag_unit.h"

using namespace lotwise;

namespace {

// Dates are counted back from today, so a unit that is 30 days old stays so on whatever day the
// tests run.
QString tgl(int mundur)
{
    return QDate::currentDate().addDays(-mundur).toString(Qt::ISODate);
}

// Builds the unit from a JSON row, so the tests cover the reading of the fields along with the
// widgets.
ProgresUnit dari(const QString &teks)
{
    return ProgresUnit(Baris::dari(uji::objek(uji::j(teks.toUtf8().constData()))));
}

// A unit of work order `spk`, `mundur` days since its update (negative: never), with tags.
ProgresUnit unit(const QString &id, const QString &spk, double progres, int mundur, const QString &mandor = {},
                 const QString &tags = QStringLiteral("[]"))
{
    // One arg() call with several values fills the places in a single pass, so a percent sign
    // inside the tags would not be taken for a further place.
    QString t = QStringLiteral("{'prop_id':'%1','sprop_blok':'B-%1','sprop_cluster':'anggrek','sprop_type':'36/72',"
                               "'prog_real':'%2','tags_list':%3")
                    .arg(id, QString::number(progres), tags);
    // Without prog_tgl the unit has no date, which is what "never updated" means in these tests.
    if (mundur >= 0)
        t += QStringLiteral(",'prog_tgl':'%1'").arg(tgl(mundur));
    // The work item carries a date even for a negative mundur, then today's. The unit still reads
    // as never updated, because its date comes from prog_tgl and not from its items. A missing
    // work order is written as "-".
    t +=
        QStringLiteral(",'items':[{'prop_krj_id':'1','prop_krj_nm':'pondasi','prop_krj_bbt':'12.5','prog2_persen':'%1',"
                       "'prog2_tgl':'%2','po_no':'%3','sup_nm':'%4'}]}")
            .arg(QString::number(progres), tgl(std::max(mundur, 0)), spk.isEmpty() ? QStringLiteral("-") : spk, mandor);
    return dari(t);
}

// Null when no child has this name and type. Callers use the result directly, so a renamed child
// stops the test there.
template <class T> T *anak(QWidget *w, const char *nama)
{
    return w->findChild<T *>(QLatin1String(nama));
}

// Draws the children over the page colour, leaving out the widget's own background.
QPixmap diLatar(QWidget *w)
{
    QPixmap pm(w->size());
    pm.fill(Tok::aktif().latarHalaman);
    w->render(&pm, QPoint(), QRegion(), QWidget::DrawChildren);
    return pm;
}

// Publishes a facility map as if it had been loaded. Units in lengkap have each kind finished;
// units in proses have only KWH, in process, and their other kinds are absent, which reads as
// "Belum". An id in both lists ends up with the second form.
void petaSelesai(const QStringList &lengkap, const QStringList &proses = {})
{
    auto peta = std::make_shared<PetaFasilitas>();
    for (const QString &id : lengkap) {
        TahapUnit t;
        for (JenisFasilitas j : fasilitas::semua())
            t.insert(j, TahapFasilitas::selesai);
        peta->insert(id, t);
    }
    for (const QString &id : proses)
        peta->insert(id, TahapUnit{{JenisFasilitas::kwh, TahapFasilitas::proses}});
    FasilitasProyek::status = std::shared_ptr<const PetaFasilitas>(peta);
}

} // namespace

class KartuSpkTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> bingkai;

    // Puts the widget into a new shown frame that owns it. The previous frame is destroyed
    // together with its widget, so pointers from an earlier call in the same test must not be used
    // afterwards.
    template <class W> W *pasang(W *w, int lebar = 1100)
    {
        bingkai = std::make_unique<QWidget>();
        bingkai->resize(lebar, 400);
        w->setParent(bingkai.get());
        // A margin of 16 on both sides: a frame of 1100 gives a widget of 1068, one of 400 gives
        // 368. The height is at least 80, also for a widget with a small size hint.
        w->setGeometry(16, 16, lebar - 32, std::max(80, w->sizeHint().height()));
        bingkai->show();
        // QVERIFY returns without a value and so cannot be used in a function that returns a
        // pointer; a window that does not appear ends the program instead.
        if (!QTest::qWaitForWindowExposed(bingkai.get()))
            qFatal("window not shown");
        return w;
    }

private slots:
    // A null status stands for a map that is still loading. It is static, so both init and cleanup
    // reset it.
    void init()
    {
        uji::terapkanTema();
        FasilitasProyek::status = nullptr;
    }
    void cleanup()
    {
        bingkai.reset();
        FasilitasProyek::status = nullptr;
    }

    // A group with stale units and no map yet: the wide row reads "Tanpa SPK", "…" for the
    // facilities and "≥ 30 hari"; the card has no facility pill and "≥30 hari".
    void grupSaatMemuat()
    {
        // Two of these are stale: the first, unfinished at exactly 30 days, and the third, which
        // has no update. The second is 40 days old but finished, so it does not count.
        const QList<ProgresUnit> u{unit("1", "", 10, 30, "JOKO  SUSILO"), unit("2", "", 100, 40), unit("3", "", 0, -1)};
        auto *g = pasang(new GrupSpk(QString(), u, true, {}));
        QVERIFY(!g->sempit());
        // An empty work order number gives the fixed title, drawn in the faint text colour.
        QCOMPARE(anak<TeksDua>(g, "teknik.grup.spk")->utama(), QStringLiteral("Tanpa SPK"));
        QCOMPARE(anak<TeksDua>(g, "teknik.grup.spk")->kedua(), QStringLiteral("3 unit · Anggrek"));
        QCOMPARE(anak<TeksDua>(g, "teknik.grup.spk")->warnaUtama(), tok().teksRedup);
        // The name is put into title case and its double space is reduced to one. The units
        // without a foreman add nothing to it.
        QCOMPARE(anak<TeksTema>(g, "teknik.grup.mandor")->teks(), QStringLiteral("Joko Susilo"));
        QCOMPARE(anak<TeksTema>(g, "teknik.grup.selesai")->teks(), QStringLiteral("1 / 3"));
        QCOMPARE(anak<TeksTema>(g, "teknik.grup.fasilitas")->teks(), QStringLiteral("…"));
        QCOMPARE(anak<TeksDua>(g, "teknik.grup.update")->kedua(), QStringLiteral("2 unit ≥ 30 hari"));

        // From here g is gone, as pasang() has replaced its frame.
        auto *k = pasang(new KartuSpkHp(QString(), u, RingkasSpk::dari(u), {}), 400);
        QStringList pil;
        for (PilHp *p : k->pil())
            pil << p->teks();
        // Without a map the facility pill is left out altogether, whereas the wide row keeps its
        // place with "…".
        QCOMPARE(pil, (QStringList{"1/3 selesai", "2 unit ≥30 hari"}));
        QCOMPARE(anak<TeksTema>(k, "teknik.kartuSpk.judul")->teks(), QStringLiteral("Tanpa SPK"));
        QCOMPARE(anak<TeksTema>(k, "teknik.kartuSpk.sub")->teks(), QStringLiteral("3 unit · Joko Susilo"));
    }

    // With the map: complete units counted in the row and the card, in the success colour when
    // all are; every unit finished is green too.
    void grupDenganPeta()
    {
        // The map is set before the widgets are built, so they show counts from the start.
        petaSelesai({"1", "2"});
        const QList<ProgresUnit> u{unit("1", "SPK/12", 100, 1), unit("2", "SPK/12", 100, 2)};
        auto *g = pasang(new GrupSpk(QStringLiteral("SPK/12"), u, true, {}));
        auto *f = anak<TeksTema>(g, "teknik.grup.fasilitas");
        QCOMPARE(f->teks(), QStringLiteral("2 / 2"));
        QCOMPARE(f->gaya().warna.warna(), tok().sukses);
        QCOMPARE(f->toolTip(), QStringLiteral("Unit dengan Saluran, KWH, Air & Jalan selesai"));
        QCOMPARE(anak<TeksTema>(g, "teknik.grup.selesai")->gaya().warna.warna(), tok().sukses);
        // Updates of one and two days ago are not stale, so the second line is absent.
        QVERIFY(!anak<TeksDua>(g, "teknik.grup.update")->adaKedua());

        auto *k = pasang(new KartuSpkHp(QStringLiteral("SPK/12"), u, RingkasSpk::dari(u), {}), 400);
        // Only the finished count and the facilities: no pill for stale units when there are none.
        QCOMPARE(k->pil().size(), 2);
        QCOMPARE(k->pil().at(1)->teks(), QStringLiteral("Fasilitas 2/2"));
        QCOMPARE(k->pil().at(1)->warna(), tok().sukses);
    }

    // The row turns into its card when the window becomes narrow, and back.
    void ikutiLebar()
    {
        bool diketuk = false;
        auto *g = pasang(new GrupSpk(QStringLiteral("7"), {unit("1", "7", 50, 1)}, true, [&] { diketuk = true; }));
        QVERIFY(!g->sempit());
        bingkai->resize(500, 400);
        // The frame has no layout, so the row is resized by hand to 500 - 32 = 468, the same
        // margin as in pasang().
        g->resize(468, g->height());
        // The change of form need not happen within resize(), so the test waits for it.
        QTRY_VERIFY(g->sempit());
        QVERIFY(qobject_cast<KartuSpkHp *>(g->isi()));
        // The tap goes to the card that has replaced the row, which shows that the callback given
        // to the row is passed on.
        QTest::mouseClick(g->isi(), Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(diketuk);
        bingkai->resize(1100, 400);
        g->resize(1068, g->height());
        QTRY_VERIFY(!g->sempit());
    }

    // The warning begins at 30 days: 29 has none and 30 has it. A finished unit has none even
    // after 90 days, and a unit without an update is warned about in the card.
    void barisUnit_data()
    {
        QTest::addColumn<int>("mundur");
        QTest::addColumn<double>("progres");
        QTest::addColumn<QString>("kedua");
        QTest::addColumn<QString>("kartu");
        QTest::addColumn<bool>("peringatan");
        QTest::newRow("hari ini") << 0 << 40.0 << "hari ini"
                                  << "Update hari ini" << false;
        QTest::newRow("29 hari") << 29 << 40.0 << "29 hari lalu"
                                 << "29 hari lalu" << false;
        QTest::newRow("30 hari") << 30 << 40.0 << "30 hari lalu"
                                 << "30 hari lalu" << true;
        QTest::newRow("selesai lama") << 90 << 100.0 << "90 hari lalu"
                                      << "90 hari lalu" << false;
        QTest::newRow("tanpa update") << -1 << 0.0 << ""
                                      << "Belum ada update" << true;
    }
    void barisUnit()
    {
        QFETCH(int, mundur);
        QFETCH(double, progres);
        QFETCH(QString, kedua);
        QFETCH(QString, kartu);
        QFETCH(bool, peringatan);
        const ProgresUnit u = unit("9", "1", progres, mundur, "agus");
        auto *b = pasang(new BarisUnit(u, true, false, {}));
        auto *upd = anak<TeksDua>(b, "teknik.unit.update");
        // The date is empty for a negative mundur; the condition keeps it from being read in that
        // case.
        QCOMPARE(upd->utama(), mundur < 0 ? QStringLiteral("–") : dmy(*u.tanggal()));
        QCOMPARE(upd->kedua(), kedua);
        // Without an update the second line is empty, so its colour says nothing and is not
        // compared. The card's text below is checked in that case too.
        if (!kedua.isEmpty())
            QCOMPARE(upd->warnaKedua() == tok().peringatan, peringatan);
        QCOMPARE(anak<TeksTema>(b, "teknik.unit.mandor")->teks(), QStringLiteral("Agus"));
        auto *k = pasang(new KartuUnitHp(u, {}), 400);
        auto *t = anak<TeksTema>(k, "teknik.kartuUnit.update");
        QCOMPARE(t->teks(), kartu);
        QCOMPARE(t->gaya().warna.warna() == tok().peringatan, peringatan);
    }

    // Facility icons: "memuat…" and the faint colour while loading; the stage once loaded, an
    // unknown unit reading "Belum".
    void ikonFasilitas()
    {
        // The number is the position of the icon: 0 is the drain, 1 the meter, 2 the water.
        auto *i = pasang(new IkonFasilitas(QStringLiteral("5")));
        QCOMPARE(i->tooltip(1), QStringLiteral("KWH Listrik: memuat…"));
        QCOMPARE(i->warnaIkon(1), tok().garis);
        // The same widget is asked again after the map has arrived, so it must follow the status
        // and not keep what it saw when it was built.
        petaSelesai({"7"}, {"5"});
        QCOMPARE(i->tooltip(1), QStringLiteral("KWH Listrik: Proses"));
        QCOMPARE(i->warnaIkon(1), tok().peringatan);
        // Unit 5 has only KWH in the map, so its drain falls back to "Belum", as does a unit the
        // map does not hold at all.
        QCOMPARE(i->tooltip(0), QStringLiteral("Saluran: Belum"));
        QCOMPARE(IkonFasilitas(QStringLiteral("7")).warnaIkon(3), tok().sukses);
        QCOMPARE(IkonFasilitas(QStringLiteral("404")).tooltip(2), QStringLiteral("Air: Belum"));
    }

    // Tags: the first two only, an unreadable colour ("#fff", a long text) as the accent dot;
    // markup in a title stays text; no tags read "–".
    void tag()
    {
        const QString tags = QStringLiteral("[{'tag_title':'<b>Hook</b>','tag_color':'#fff'},"
                                            "{'tag_title':'Sudut','tag_color':'#12AB34'},"
                                            "{'tag_title':'Taman','tag_color':'FFFFFFFFFFFFFFFFFFFFFF'}]");
        // Three tags go in and two labels come out; the colour of the third is therefore not
        // checked here.
        auto *b = pasang(new BarisUnit(unit("1", "1", 50, 1, {}, tags), true, false, {}));
        const QList<LabelTag *> label = b->findChildren<LabelTag *>();
        QCOMPARE(label.size(), 2);
        QCOMPARE(label.at(0)->judul(), QStringLiteral("<b>Hook</b>"));
        QCOMPARE(label.at(0)->warnaTitik(), tok().aksen);
        QCOMPARE(label.at(1)->warnaTitik(), QColor(0x12, 0xAB, 0x34));
        // A colour with zero alpha is drawn opaque, otherwise the dot could not be seen.
        QCOMPARE(LabelTag(QStringLiteral("x"), QColor(1, 2, 3, 0)).warnaTitik(), QColor(1, 2, 3));

        auto *polos = pasang(new BarisUnit(unit("2", "1", 50, 1), true, false, {}));
        QVERIFY(polos->findChildren<LabelTag *>().isEmpty());
        QCOMPARE(anak<TeksTema>(polos, "teknik.unit.mandor")->teks(), QStringLiteral("Mandor belum tercatat"));
    }

    // Text, bar and colour follow separate rules. 99.96 is rounded to "100,0%" but is not yet a
    // success, 120 keeps its text while the bar stops at 1.0, and -5 keeps its text over an empty
    // bar.
    void bilah_data()
    {
        QTest::addColumn<double>("persen");
        QTest::addColumn<double>("fraksi");
        QTest::addColumn<QString>("teks");
        QTest::addColumn<bool>("sukses");
        QTest::newRow("0") << 0.0 << 0.0 << "0%" << false;
        QTest::newRow("45,5") << 45.5 << 0.455 << "45,5%" << false;
        QTest::newRow("99,96") << 99.96 << 0.9996 << "100,0%" << false;
        QTest::newRow("120") << 120.0 << 1.0 << "120%" << true;
        QTest::newRow("negatif") << -5.0 << 0.0 << "-5%" << false;
    }
    void bilah()
    {
        QFETCH(double, persen);
        QFETCH(double, fraksi);
        QFETCH(QString, teks);
        QFETCH(bool, sukses);
        auto *b = pasang(new BilahPersen(persen));
        QCOMPARE(b->teks(), teks);
        QCOMPARE(b->warnaTeks(), sukses ? tok().sukses : tok().teks);
        QCOMPARE(b->bilah()->warnaIsi(), warnaPersen(persen).warna());
        // The bar reaches its value after some time, so the shown fraction is retried.
        QTRY_COMPARE(b->bilah()->fraksiTampil(), fraksi);
        // A value that is not a number falls back to the accent colour.
        QCOMPARE(warnaPersen(std::nan("")).warna(), tok().aksen);
    }

    // Pictures for review (LOTWISE_GAMBAR names the folder): groups and units, wide and narrow,
    // light and dark.
    void gambar()
    {
        const QString keluar = uji::folderGambar();
        if (keluar.isEmpty())
            QSKIP("LOTWISE_GAMBAR not set");
        // Unit 1 has all its facilities finished and unit 2 only its meter in process, so the
        // pictures show different icon colours.
        petaSelesai({"1"}, {"2"});
        const QString tags = QStringLiteral("[{'tag_title':'Hook','tag_color':'#E53935'},{'tag_title':'Sudut'}]");
        const QList<ProgresUnit> u{unit("1", "SPK/014/2026", 100, 3, "BUDI SANTOSO", tags),
                                   unit("2", "SPK/014/2026", 45.5, 35, "BUDI SANTOSO"), unit("3", "", 0, -1)};
        for (bool gelap : {false, true}) {
            uji::terapkanTema(gelap);
            for (int lebar : {1100, 420}) {
                // pasang() holds a single widget; here many share one layout, so the frame is
                // built directly. Replacing it destroys the widgets of the last picture.
                bingkai = std::make_unique<QWidget>();
                bingkai->resize(lebar, lebar < 720 ? 1100 : 640);
                auto *v = new QVBoxLayout(bingkai.get());
                // The first two units form the group with a work order, the third the group
                // without one.
                v->addWidget(new GrupSpk(QStringLiteral("SPK/014/2026"), u.mid(0, 2), false, {}));
                v->addWidget(new GrupSpk(QString(), u.mid(2), true, {}));
                // The second argument marks the last row of the list.
                for (int i = 0; i < u.size(); ++i)
                    v->addWidget(new BarisUnit(u.at(i), i == u.size() - 1, false, {}));
                v->addWidget(new KartuPekerjaanHp(u.at(1).pekerjaan().first()));
                v->addStretch(1);
                bingkai->show();
                QVERIFY(QTest::qWaitForWindowExposed(bingkai.get()));
                QVERIFY(uji::tungguGerakDiam(bingkai.get()));
                // A further pause after movement has stopped, before the picture is taken.
                QTest::qWait(500);
                QVERIFY(diLatar(bingkai.get())
                            .save(keluar + QStringLiteral("/teknik_kartu_") + QString::number(lebar) +
                                  (gelap ? QStringLiteral("_gelap.png") : QStringLiteral("_terang.png"))));
            }
        }
        // Leaves the default theme behind, since the last round was dark.
        uji::terapkanTema();
    }
};

QTEST_MAIN(KartuSpkTest)
#include "kartu_spk_test.moc"
