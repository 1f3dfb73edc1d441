// The page guide: where the card goes beside the hole, which control is an anchor, the tour's
// keys and focus, and the automatic first showing per user.
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <QCoroTask>

#include "services/auth_service.h"
#include "services/penjaga_alarm.h"
#include "services/preferensi.h"
#include "tema_uji.h"
#include "uji.h"
#include "widgets/kontrol.h"
#include "widgets/lapisan_muat.h"
#include "widgets/motion.h"
#include "widgets/panduan.h"
#include "widgets/pemuat_tugas.h"

using namespace lotwise;

Q_DECLARE_METATYPE(std::optional<QRect>)

namespace {

UserSession sesi(const QString &user)
{
    UserSession s;
    s.company = QStringLiteral("KVR");
    s.username = user;
    return s;
}

QWidget *lapisan(QWidget *jendela)
{
    return jendela->findChild<QWidget *>(QStringLiteral("panduan.lapisan"));
}

int langkah(QWidget *jendela)
{
    QWidget *l = lapisan(jendela);
    return l ? l->property("langkah").toInt() : -1;
}

QString teksPil(QWidget *jendela)
{
    QWidget *p = jendela->findChild<QWidget *>(QStringLiteral("panduan.pil"));
    return p ? p->property("teks").toString() : QString();
}

// A window with the anchors of the "draf" tour: its table and the help button.
struct Jendela {
    QWidget w;
    QWidget *tabel;
    QWidget *tombol;
    QLineEdit *edit;

    explicit Jendela(QSize ukuran = QSize(1000, 700))
    {
        w.resize(ukuran);
        tabel = new QWidget(&w);
        tabel->setObjectName(QStringLiteral("tabel"));
        tabel->setGeometry(40, 120, 600, 200);
        tombol = new QWidget(&w);
        tandaiPanduan(tombol, QStringLiteral("tombolPanduan"));
        tombol->setGeometry(ukuran.width() - 60, 10, 40, 40);
        edit = new QLineEdit(&w);
        edit->setGeometry(40, 40, 200, 30);
        w.show();
    }
};

void tutupTur(QWidget *jendela)
{
    if (QWidget *l = lapisan(jendela))
        QTest::keyClick(l, Qt::Key_Escape);
    uji::tenang();
}

} // namespace

class PanduanTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        uji::terapkanTema();
        DialogMotion::durasiMs() = 0;
        QVERIFY(_dir.isValid());
        aturPreferensiUji(_dir.filePath(QStringLiteral("pref.ini")));
        Panduan::skalaTundaUji() = 0;
    }
    void cleanup()
    {
        Panduan::otomatisAktif() = false;
        PemuatTugas::status = std::nullopt;
        PenjagaAlarm::tampil = false;
        LapisanMuat::aktif = 0;
        preferensi().clear();
        QVERIFY(!Panduan::aktif());
    }

    // Where the card goes, for a window of 1000 × 700 and the card height the placement
    // counts with (230).
    void letakKartu_data()
    {
        QTest::addColumn<std::optional<QRect>>("lubang");
        QTest::addColumn<QPoint>("letak");
        QTest::newRow("centred without a hole") << std::optional<QRect>() << QPoint(310, 230);
        QTest::newRow("below") << std::optional<QRect>(QRect(100, 100, 200, 50)) << QPoint(100, 164);
        QTest::newRow("above, near the bottom") << std::optional<QRect>(QRect(100, 500, 200, 100)) << QPoint(100, 256);
        QTest::newRow("left edge clamped to 16") << std::optional<QRect>(QRect(0, 100, 200, 50)) << QPoint(16, 164);
        QTest::newRow("right edge clamped") << std::optional<QRect>(QRect(900, 100, 90, 50)) << QPoint(604, 164);
        QTest::newRow("beside, right") << std::optional<QRect>(QRect(100, 200, 300, 400)) << QPoint(414, 200);
        QTest::newRow("beside, left") << std::optional<QRect>(QRect(700, 150, 290, 450)) << QPoint(306, 150);
        QTest::newRow("beside, top clamped") << std::optional<QRect>(QRect(100, 0, 300, 690)) << QPoint(414, 16);
    }
    void letakKartu()
    {
        QFETCH(std::optional<QRect>, lubang);
        QFETCH(QPoint, letak);
        const QSize ukuran(1000, 700);
        QCOMPARE(panduan::letakKartu(ukuran, lubang, panduan::lebarKartu(ukuran.width())), letak);
    }

    void lebarDanLubang()
    {
        QCOMPARE(panduan::lebarKartu(1280), 380);
        QCOMPARE(panduan::lebarKartu(400), 368);
        QCOMPARE(panduan::lebarKartu(260), 240);
        QCOMPARE(panduan::lebarKartu(200), 200);
        // A target taller than the window: the top 55 % of the height from its top.
        QCOMPARE(panduan::lubang(QRect(10, 50, 300, 2000), QSize(1000, 800)),
                 std::optional<QRect>(QRect(10, 50, 300, 440)));
        // Partly outside: the part inside; wholly outside: none.
        QCOMPARE(panduan::lubang(QRect(-20, 700, 100, 200), QSize(1000, 800)),
                 std::optional<QRect>(QRect(0, 700, 80, 100)));
        QCOMPARE(panduan::lubang(QRect(10, 900, 100, 50), QSize(1000, 800)), std::optional<QRect>());
        // A window too small for the clamps keeps the card inside it.
        const QPoint kecil = panduan::letakKartu(QSize(250, 240), QRect(0, 0, 250, 240), 240);
        QVERIFY(kecil.x() >= 0 && kecil.y() >= 0);
    }

    // The overlay places its real card by the same rules: above a target near the bottom, beside
    // it on the left when a tall target leaves no room above, below or to its right.
    void kartuDiLapisan_data()
    {
        QTest::addColumn<QRect>("sasaran");
        QTest::addColumn<int>("tinggi");
        QTest::addColumn<QString>("arah");
        QTest::newRow("below") << QRect(40, 60, 600, 100) << 700 << QStringLiteral("bawah");
        QTest::newRow("above") << QRect(40, 560, 600, 100) << 700 << QStringLiteral("atas");
        QTest::newRow("left") << QRect(760, 40, 220, 380) << 420 << QStringLiteral("kiri");
    }
    void kartuDiLapisan()
    {
        QFETCH(QRect, sasaran);
        QFETCH(int, tinggi);
        QFETCH(QString, arah);
        Jendela j(QSize(1000, tinggi));
        j.tabel->setGeometry(sasaran);
        Panduan::mulai(j.tabel, QStringLiteral("draf"));
        QWidget *l = lapisan(&j.w);
        QVERIFY(l);
        QCOMPARE(l->geometry(), j.w.rect());
        QCOMPARE(teksPil(&j.w), QStringLiteral("PANDUAN · 1 / 3"));
        // The first step has no hole: the card is centred.
        QCOMPARE(l->property("lubang").toRect(), QRect());
        const QRect tengah = l->property("kartu").toRect();
        QCOMPARE(tengah.left(), (1000 - 380) / 2);
        QTest::keyClick(l, Qt::Key_Right);
        QCOMPARE(langkah(&j.w), 1);
        // The card grows with the new step's longer text: nothing of it is cut.
        QWidget *isi = j.w.findChild<QWidget *>(QStringLiteral("panduan.isi"));
        QTRY_COMPARE(isi->height(), isi->heightForWidth(isi->width()));
        const QRect lubang = l->property("lubang").toRect();
        QCOMPARE(lubang, sasaran.intersected(QRect(0, 0, 1000, int(tinggi * 0.55)).translated(0, sasaran.top())));
        const QRect r = lubang.marginsAdded(QMargins(8, 8, 8, 8));
        const QRect kartu = l->property("kartu").toRect();
        QCOMPARE(kartu.width(), 380);
        if (arah == QStringLiteral("bawah"))
            QCOMPARE(kartu.top(), r.bottom() + 1 + 14);
        else if (arah == QStringLiteral("atas"))
            QCOMPARE(kartu.bottom() + 1, r.top() - 14);
        else
            QCOMPARE(kartu.right() + 1, r.left() - 14);
        QVERIFY(QRect(QPoint(0, 0), j.w.size()).contains(kartu));
        tutupTur(&j.w);
    }

    // An anchor is the control named by its property, else by its object name; hidden, empty
    // and covered ones do not count, and of several the last one does.
    void cariTitik()
    {
        QWidget w;
        w.resize(800, 600);
        auto *bar = new QWidget(&w);
        bar->setObjectName(QStringLiteral("filter"));
        bar->setGeometry(0, 0, 800, 40);
        auto *bawah = new QWidget(&w);
        auto *atas = new QWidget(&w);
        for (QWidget *h : {bawah, atas}) {
            RuteMotion::pasang(h, RuteMotion::Jenis::Halaman);
            h->setGeometry(0, 40, 800, 560);
        }
        auto *diBawah = new QWidget(bawah);
        diBawah->setObjectName(QStringLiteral("tabel"));
        diBawah->setGeometry(0, 0, 100, 100);
        auto *diAtas = new QWidget(atas);
        diAtas->setObjectName(QStringLiteral("tabel"));
        diAtas->setGeometry(0, 0, 100, 100);
        auto *berganti = new QWidget(atas);
        berganti->setObjectName(QStringLiteral("ringkasan"));
        tandaiPanduan(berganti, QStringLiteral("unit.tampilan"));
        berganti->setGeometry(0, 100, 100, 100);
        auto *kosong = new QWidget(atas);
        kosong->setObjectName(QStringLiteral("muatUlang"));
        kosong->setGeometry(0, 200, 0, 10);
        auto *tersembunyi = new QWidget(atas);
        tandaiPanduan(tersembunyi, QStringLiteral("akun"));
        tersembunyi->setGeometry(0, 300, 20, 20);
        tersembunyi->hide();
        w.show();

        QCOMPARE(Panduan::cari(&w, QStringLiteral("filter")), bar);
        QCOMPARE(Panduan::cari(&w, QStringLiteral("tabel")), diAtas);
        QCOMPARE(Panduan::cari(&w, QStringLiteral("unit.tampilan")), berganti);
        QCOMPARE(Panduan::cari(&w, QStringLiteral("ringkasan")), nullptr);
        QCOMPARE(Panduan::cari(&w, QStringLiteral("muatUlang")), nullptr);
        QCOMPARE(Panduan::cari(&w, QStringLiteral("akun")), nullptr);
        // The page below is the top page while the one above it closes, and once it is gone.
        RuteMotion::dari(atas)->setPenutupan(0.5);
        QCOMPARE(Panduan::cari(&w, QStringLiteral("tabel")), diBawah);
        RuteMotion::dari(atas)->setPenutupan(0);
        QCOMPARE(Panduan::cari(&w, QStringLiteral("tabel")), diAtas);
        atas->hide();
        QCOMPARE(Panduan::cari(&w, QStringLiteral("tabel")), diBawah);
    }

    // The steps by key: Right and Enter go on, Left goes back, a release alone does nothing,
    // and on the last step "Selesai" ends the tour; the help tour over a shown tour does nothing.
    void tombolDanLangkah()
    {
        Jendela j;
        Panduan::mulai(j.tabel, QStringLiteral("draf"));
        QWidget *l = lapisan(&j.w);
        QVERIFY(l);
        QVERIFY(Panduan::aktif());
        Panduan::mulai(j.tabel, QStringLiteral("booking"));
        QCOMPARE(j.w.findChildren<QWidget *>(QStringLiteral("panduan.lapisan")).size(), 1);
        QCOMPARE(l->property("jumlahLangkah").toInt(), 3);
        auto *kembali = j.w.findChild<QWidget *>(QStringLiteral("panduan.kembali"));
        QVERIFY(kembali && kembali->isHidden());
        QTest::keyRelease(l, Qt::Key_Right);
        QCOMPARE(langkah(&j.w), 0);
        QTest::keyClick(l, Qt::Key_Left);
        QCOMPARE(langkah(&j.w), 0);
        QTest::keyClick(l, Qt::Key_Return);
        QCOMPARE(langkah(&j.w), 1);
        QVERIFY(!kembali->isHidden());
        QCOMPARE(l->property("sasaran").toString(), QStringLiteral("tabel"));
        QTest::keyClick(l, Qt::Key_Right);
        QCOMPARE(langkah(&j.w), 2);
        QCOMPARE(teksPil(&j.w), QStringLiteral("PANDUAN · 3 / 3"));
        auto *lanjut = j.w.findChild<Tombol *>(QStringLiteral("panduan.lanjut"));
        QVERIFY(lanjut);
        QCOMPARE(lanjut->label(), QStringLiteral("Selesai"));
        QCOMPARE(l->property("lubang").toRect(), j.tombol->geometry());
        QTest::keyClick(l, Qt::Key_Left);
        QCOMPARE(langkah(&j.w), 1);
        QCOMPARE(lanjut->label(), QStringLiteral("Lanjut"));
        lanjut->klik();
        lanjut->klik();
        uji::tenang();
        QVERIFY(!lapisan(&j.w));
        QVERIFY(!Panduan::aktif());
        // The close button ends it too.
        Panduan::mulai(j.tabel, QStringLiteral("draf"));
        auto *tutup = j.w.findChild<IkonBulat *>(QStringLiteral("panduan.tutup"));
        QVERIFY(tutup);
        QCOMPARE(tutup->toolTip(), QStringLiteral("Tutup panduan"));
        tutup->klik();
        uji::tenang();
        QVERIFY(!Panduan::aktif());
        // The task loader coming up ends it.
        Panduan::mulai(j.tabel, QStringLiteral("draf"));
        QVERIFY(Panduan::aktif());
        PemuatTugas::status = StatusPemuat{QStringLiteral("Memeriksa penjualan"), std::nullopt, {}, false};
        QVERIFY(!Panduan::aktif());
        PemuatTugas::status = std::nullopt;
        uji::tenang();
        // An unknown key has no tour.
        Panduan::mulai(j.tabel, QStringLiteral("kwitansiLain"));
        QVERIFY(!lapisan(&j.w));
    }

    // A narrow window leaves out the desktop-only step and uses the narrow text.
    void sempit()
    {
        Jendela j(QSize(700, 800));
        Panduan::mulai(j.tabel, QStringLiteral("beranda"));
        QWidget *l = lapisan(&j.w);
        QVERIFY(l);
        QCOMPARE(l->property("jumlahLangkah").toInt(), 8);
        QTest::keyClick(l, Qt::Key_Right);
        QCOMPARE(l->property("sasaran").toString(), QStringLiteral("nav"));
        QVERIFY(j.w.findChild<QWidget *>(QStringLiteral("panduan.isi"))
                    ->property("teks")
                    .toString()
                    .startsWith(QStringLiteral("Ketuk ☰")));
        QTest::keyClick(l, Qt::Key_Right);
        QCOMPARE(l->property("sasaran").toString(), QStringLiteral("beranda.utama"));
        // A missing anchor: no hole, the card centred.
        QCOMPARE(l->property("lubang").toRect(), QRect());
        tutupTur(&j.w);
    }

    // While the tour is shown, Tab and Backtab go round the card's buttons only, no key reaches
    // the dimmed page, and the focus goes back where it was when the tour ends.
    void fokus()
    {
        Jendela j;
        QApplication::setActiveWindow(&j.w);
        j.edit->setFocus();
        QTRY_VERIFY(j.edit->hasFocus());
        Panduan::mulai(j.tabel, QStringLiteral("draf"));
        QWidget *l = lapisan(&j.w);
        QVERIFY(l);
        QWidget *kartu = j.w.findChild<QWidget *>(QStringLiteral("panduan.kartu"));
        QTRY_COMPARE(QApplication::focusWidget(), j.w.findChild<QWidget *>(QStringLiteral("panduan.lanjut")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QSet<QWidget *> dilewati;
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(QApplication::focusWidget(), i < 3 ? Qt::Key_Tab : Qt::Key_Backtab,
                            i < 3 ? Qt::NoModifier : Qt::ShiftModifier);
            QWidget *f = QApplication::focusWidget();
            QVERIFY(f && kartu->isAncestorOf(f));
            dilewati.insert(f);
        }
        QCOMPARE(dilewati.size(), 3);
        // The page's own field gets no key.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ab"));
        QCOMPARE(j.edit->text(), QString());
        // A page widget that takes the focus hands it back.
        j.edit->setFocus();
        QTRY_VERIFY(kartu->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        uji::tenang();
        QVERIFY(!Panduan::aktif());
        QVERIFY(j.edit->hasFocus());
    }

    // The anchor comes into view in its scroll area before the hole is measured there.
    void gulirKeTitik()
    {
        QWidget w;
        w.resize(900, 600);
        auto *area = new QScrollArea(&w);
        area->setGeometry(0, 0, 900, 600);
        auto *isi = new QWidget;
        isi->resize(880, 3000);
        auto *tabel = new QWidget(isi);
        tabel->setObjectName(QStringLiteral("tabel"));
        tabel->setGeometry(20, 2000, 600, 200);
        area->setWidget(isi);
        w.show();
        Panduan::mulai(area, QStringLiteral("draf"));
        QWidget *l = lapisan(&w);
        QVERIFY(l);
        QTest::keyClick(l, Qt::Key_Right);
        const int vh = area->viewport()->height();
        const int harap = 2000 - int(std::lround((vh - 200) * 0.25));
        QTRY_COMPARE(area->verticalScrollBar()->value(), harap);
        QTRY_COMPARE(l->property("lubang").toRect(), QRect(tabel->mapTo(&w, QPoint(0, 0)), tabel->size()));
        tutupTur(&w);
    }

    // Once per user; a user of their own sees it again; after ulangSemua it shows again once.
    void otomatisSekali()
    {
        Panduan::otomatisAktif() = true;
        Jendela j;
        const UserSession rina = sesi(QStringLiteral("rina"));
        uji::tunggu(Panduan::otomatis(j.tabel, QStringLiteral("draf"), rina));
        QVERIFY(Panduan::aktif());
        QCOMPARE(preferensi().value(Panduan::_kunciPref(rina)).toStringList(), QStringList{QStringLiteral("draf")});
        QCOMPARE(Panduan::_kunciPref(rina), QStringLiteral("panduan_dilihat_KVR_rina"));
        tutupTur(&j.w);
        uji::tunggu(Panduan::otomatis(j.tabel, QStringLiteral("draf"), rina));
        QVERIFY(!Panduan::aktif());
        uji::tunggu(Panduan::otomatis(j.tabel, QStringLiteral("draf"), sesi(QStringLiteral("budi"))));
        QVERIFY(Panduan::aktif());
        tutupTur(&j.w);
        uji::tunggu(Panduan::ulangSemua(rina));
        uji::tunggu(Panduan::otomatis(j.tabel, QStringLiteral("draf"), rina));
        QVERIFY(Panduan::aktif());
        tutupTur(&j.w);
        // Not over a tour already shown, and not recorded then.
        uji::tunggu(Panduan::ulangSemua(rina));
        Panduan::mulai(j.tabel, QStringLiteral("booking"));
        uji::tunggu(Panduan::otomatis(j.tabel, QStringLiteral("draf"), rina));
        QVERIFY(!preferensi().contains(Panduan::_kunciPref(rina)));
        tutupTur(&j.w);
        // Off (as under the test runner): nothing.
        Panduan::otomatisAktif() = false;
        uji::tunggu(Panduan::otomatis(j.tabel, QStringLiteral("draf"), rina));
        QVERIFY(!Panduan::aktif());
    }

    // Nothing starts while a load, the task loader, a dialog or an alarm window is up, and the
    // tour is not counted as seen then: it shows once they are gone.
    void otomatisMenunggu_data()
    {
        QTest::addColumn<QString>("penghalang");
        QTest::newRow("loading card") << QStringLiteral("muat");
        QTest::newRow("task loader") << QStringLiteral("pemuat");
        QTest::newRow("alarm") << QStringLiteral("alarm");
        QTest::newRow("dialog") << QStringLiteral("dialog");
    }
    void otomatisMenunggu()
    {
        QFETCH(QString, penghalang);
        Panduan::otomatisAktif() = true;
        Jendela j;
        const UserSession rina = sesi(QStringLiteral("rina"));
        QPointer<DialogMotion> dialog;
        if (penghalang == QStringLiteral("muat"))
            LapisanMuat::aktif = 1;
        else if (penghalang == QStringLiteral("pemuat"))
            PemuatTugas::status = StatusPemuat{QStringLiteral("Memeriksa penjualan"), std::nullopt, {}, false};
        else if (penghalang == QStringLiteral("alarm"))
            PenjagaAlarm::tampil = true;
        else
            tampilDialog(&j.w, [&dialog](DialogMotion &d) -> QWidget * {
                dialog = &d;
                auto *isi = new QWidget;
                isi->resize(200, 100);
                return isi;
            });
        uji::tenang();
        if (penghalang == QStringLiteral("dialog"))
            QTRY_VERIFY(dialog && dialog->isVisible());
        uji::tunggu(Panduan::otomatis(j.tabel, QStringLiteral("draf"), rina));
        QVERIFY(!Panduan::aktif());
        QVERIFY(!preferensi().contains(Panduan::_kunciPref(rina)));

        LapisanMuat::aktif = 0;
        PemuatTugas::status = std::nullopt;
        PenjagaAlarm::tampil = false;
        if (dialog)
            dialog->tutup();
        QTRY_VERIFY(!dialog || !dialog->isVisible());
        uji::tunggu(Panduan::otomatis(j.tabel, QStringLiteral("draf"), rina));
        QVERIFY(Panduan::aktif());
        tutupTur(&j.w);
    }

    // A page no longer shown, or covered by another page, gets no tour and keeps it for later.
    void otomatisHalamanTertutup()
    {
        Panduan::otomatisAktif() = true;
        QWidget w;
        w.resize(800, 600);
        auto *bawah = new QWidget(&w);
        auto *atas = new QWidget(&w);
        for (QWidget *h : {bawah, atas}) {
            RuteMotion::pasang(h, RuteMotion::Jenis::Halaman);
            h->setGeometry(w.rect());
        }
        w.show();
        const UserSession rina = sesi(QStringLiteral("rina"));
        uji::tunggu(Panduan::otomatis(bawah, QStringLiteral("booking"), rina));
        QVERIFY(!Panduan::aktif());
        QVERIFY(!preferensi().contains(Panduan::_kunciPref(rina)));
        delete atas;
        uji::tunggu(Panduan::otomatis(bawah, QStringLiteral("booking"), rina));
        QVERIFY(Panduan::aktif());
        tutupTur(&w);
    }

private:
    QTemporaryDir _dir;
};

QTEST_MAIN(PanduanTest)
#include "panduan_test.moc"
