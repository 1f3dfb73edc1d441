// The messages at the bottom of a window: a newer snack takes the older one's place without the
// two ever drawn together, a snack shown beside a saved-file notice stands above it (and moves
// down once the notice has gone), and a notice told for a page goes when that page is left, so
// that it never stays over the next page's buttons.
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "gerak_uji.h"
#include "tema_uji.h"
#include "uji.h"
#include "widgets/motion.h"
#include "widgets/pesan_bawah.h"
#include "widgets/pratinjau_pdf.h"
#include "widgets/snack.h"

using namespace lotwise;

namespace {

// The messages of the window that can be seen.
QList<QWidget *> tampak(const QWidget &jendela)
{
    QList<QWidget *> l;
    for (QObject *o : jendela.children())
        if (auto *m = dynamic_cast<PesanBawah *>(o); m && m->isVisible())
            l.append(m);
    return l;
}

bool bertumpuk(const QList<QWidget *> &l)
{
    for (int i = 0; i < l.size(); ++i)
        for (int k = i + 1; k < l.size(); ++k)
            if (l[i]->geometry().intersects(l[k]->geometry()))
                return true;
    return false;
}

} // namespace

class PesanBawahTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { uji::terapkanTema(); }

    // Every moment of the change (the old one leaving, the new one rising): never both drawn.
    void snackMenggantikan()
    {
        QWidget jendela;
        jendela.resize(1080, 640);
        jendela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&jendela));
        snack::tampil(&jendela, QStringLiteral("Pembayaran tersimpan."));
        QTRY_COMPARE(tampak(jendela).size(), 1);
        QWidget *baru = snack::tampil(&jendela, QStringLiteral("Kuitansi dicetak."), snack::Jenis::biasa, 60000);
        QCOMPARE(tampak(jendela), QList<QWidget *>{baru});
        QCOMPARE(snack::sekarang(&jendela), QStringLiteral("Kuitansi dicetak."));
        QVERIFY(uji::tungguGerakDiam(&jendela));
        QCOMPARE(tampak(jendela), QList<QWidget *>{baru});
    }

    // A snack while a notice is up stands above it; once the notice goes it comes down.
    void snackDiAtasKabar()
    {
        QWidget jendela;
        jendela.resize(1080, 640);
        jendela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&jendela));
        QWidget *kabar = pratinjau_pdf::kabarPdfTersimpan(&jendela, QStringLiteral("/tmp/x/SPR-01.pdf"));
        QWidget *s = snack::tampil(&jendela, QStringLiteral("Draft tersimpan."), snack::Jenis::biasa, 60000);
        QVERIFY(uji::tungguGerakDiam(&jendela));
        QCOMPARE(tampak(jendela).size(), 2);
        QVERIFY(!bertumpuk(tampak(jendela)));
        QVERIFY(s->geometry().bottom() < kabar->geometry().top());
        const int tinggi = s->y();
        static_cast<PesanBawah *>(kabar)->tutup();
        QTRY_VERIFY(!tampak(jendela).contains(kabar));
        QVERIFY(uji::tungguGerakDiam(&jendela));
        QVERIFY(s->y() > tinggi);
    }

    // A notice told for a page goes when the page is left; one told for the window stays.
    void kabarIkutHalaman()
    {
        QWidget jendela;
        jendela.resize(1080, 640);
        auto *v = new QVBoxLayout(&jendela);
        auto *halaman = new QWidget(&jendela);
        auto *lain = new QWidget(&jendela);
        v->addWidget(halaman);
        v->addWidget(lain);
        lain->hide();
        jendela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&jendela));
        QVERIFY(pratinjau_pdf::kabarPdfTersimpan(halaman, QStringLiteral("/tmp/x/a.pdf"), QStringLiteral("PDF")));
        uji::tenang();
        QVERIFY(pratinjau_pdf::kabarSekarang(&jendela));
        halaman->hide();
        lain->show();
        QCOMPARE(pratinjau_pdf::kabarSekarang(&jendela), nullptr);
        QTRY_VERIFY(tampak(jendela).isEmpty());

        QVERIFY(pratinjau_pdf::kabarPdfTersimpan(&jendela, QStringLiteral("/tmp/x/b.pdf"), QStringLiteral("PDF")));
        lain->hide();
        uji::tenang();
        QVERIFY(pratinjau_pdf::kabarSekarang(&jendela));
    }
};

QTEST_MAIN(PesanBawahTest)
#include "pesan_bawah_test.moc"
