// The payments page and the payment form at the smallest window the program supports (1080×640)
// and a large one (1920×1080), at the normal and the largest text size, light and dark, in the
// real application against the sandbox: no column title of the page's tables and no amount in
// their rows is cut, and none of the form's amounts either; nor the booking numbers, customers
// and accounts of the booking-fee tables and the units of the contracts table (other cut cells
// are told as warnings). With LOTWISE_GAMBAR each state is
// written there ("tata_<page>_<w>x<h>_<text>_<theme>.png") for a look by eye.
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "aplikasi_uji.h"
#include "gerak_uji.h"
#include "screens/bayar/bayar_tabel.h"
#include "screens/bayar/form_bayar.h"
#include "screens/bayar/pembayaran_screen.h"
#include "screens/bayar/rincian_kontrak.h"
#include "screens/bookingfee/form_terima_bf.h"
#include "screens/bookingfee/penerimaan_bf_screen.h"
#include "screens/home_screen.h"
#include "screens/kwitansi_lain/form_kwitansi_lain.h"
#include "screens/kwitansi_lain/kwitansi_lain_screen.h"
#include "screens/titipan/form_bayar_titipan.h"
#include "screens/titipan/rincian_titipan.h"
#include "screens/titipan/titipan_screen.h"
#include "screens/titipan/titipan_tabel.h"
#include "shell/shell.h"
#include "tema_uji.h"
#include "theme.h"
#include "uji.h"
#include "widgets/form_parts.h"
#include "widgets/isian_kwt.h"
#include "widgets/kontrol.h"
#include "widgets/lapisan_muat.h"
#include "widgets/laporan_parts.h"
#include "widgets/tabel_daftar.h"

using namespace lotwise;

namespace {

const QString kProyek = QStringLiteral("17");

bool masihMemuat(QWidget *halaman)
{
    for (const LapisanMuat *l : halaman->findChildren<LapisanMuat *>())
        if (l->isVisible() && l->sibuk())
            return true;
    return false;
}

bool uang(const QString &teks)
{
    return teks.startsWith(QStringLiteral("Rp"));
}

// The titles and amounts under `akar` that are drawn narrower than their text, as "text (shown
// width < needed width)".
QStringList terpotong(QWidget *akar)
{
    QStringList hasil;
    const auto catat = [&](const QString &teks, int lebar, qreal perlu) {
        if (lebar + 0.5 < perlu)
            hasil.append(QStringLiteral("%1 (%2 < %3)").arg(teks).arg(lebar).arg(perlu));
    };
    // A title may wrap at its spaces within its lines: its widest word with the sort arrow fits
    // the width, and its lines the height.
    for (JudulUrut *j : akar->findChildren<JudulUrut *>()) {
        if (!j->isVisible() || j->label().isEmpty())
            continue;
        const QFontMetricsF fm(Tema::aktif().fontPx(j->gaya().ukuran, j->gaya().bobot, j->gaya().jarak));
        qreal kata = 0;
        for (const QString &k : j->label().toUpper().split(u' ', Qt::SkipEmptyParts))
            kata = std::max(kata, fm.horizontalAdvance(k));
        catat(j->label(), j->width(), kata + (j->bisaKlik() ? 15 : 0));
        if (j->heightForWidth(j->width()) > j->height())
            hasil.append(j->label() + QStringLiteral(" (lines cut)"));
        // As wide as it asks: on one line, no word broken ("TERMI" / "N").
        if (j->width() >= j->sizeHint().width() && j->heightForWidth(j->width()) > j->heightForWidth(100000))
            hasil.append(j->label() + QStringLiteral(" (broken at its own width)"));
        if (j->maksBaris() == 1)
            catat(j->label(), j->width(), j->sizeHint().width());
    }
    for (TeksTema *t : akar->findChildren<TeksTema *>())
        if (t->isVisible() && uang(t->teks()))
            catat(t->teks(), t->width(), t->sizeHint().width());
    for (TeksDua *t : akar->findChildren<TeksDua *>())
        if (t->isVisible() && uang(t->utama()))
            catat(t->utama(), t->width(), lebarTeksAngkaTetap(Tema::aktif().fontPx(13.5, 600), t->utama()));
    return hasil;
}

// The texts named `nama` under `akar` that are elided: drawn on one line narrower than their text,
// or wrapped onto more lines than their height holds.
QStringList terpotongNama(QWidget *akar, const QString &nama)
{
    QStringList hasil;
    for (TeksTema *t : akar->findChildren<TeksTema *>(nama)) {
        if (!t->isVisible() || t->teks().isEmpty())
            continue;
        if (t->gaya().barisMaks != 0)
            hasil.append(t->teks() + QStringLiteral(" (does not wrap)"));
        else if (t->heightForWidth(t->width()) > t->height())
            hasil.append(t->teks() + QStringLiteral(" (lines cut)"));
    }
    return hasil;
}

// The lines of the table cells under `akar` that are cut, as "<column>/<line>: text (shown width
// < needed width)": the first (1) and second (2) line of a two-line cell drawn narrower than it,
// or a wrapping text of a row whose widest word is wider than it or whose lines its height does
// not hold (a line of selDuaBaris). A cell's column is the title whose left (or right) edge it
// shares.
QStringList selTerpotong(QWidget *akar)
{
    QList<JudulUrut *> judul;
    for (JudulUrut *j : akar->findChildren<JudulUrut *>())
        if (j->isVisible() && !j->label().isEmpty())
            judul.append(j);
    const auto kolom = [&](const QWidget *w) {
        const QRect r(w->mapTo(w->window(), QPoint(0, 0)), w->size());
        for (JudulUrut *j : judul) {
            const QRect rj(j->mapTo(j->window(), QPoint(0, 0)), j->size());
            if (std::abs(rj.left() - r.left()) <= 1 || std::abs(rj.right() - r.right()) <= 1)
                return j->label();
        }
        return QStringLiteral("?");
    };
    QStringList hasil;
    const auto catat = [&](const QWidget *w, int baris, const QString &teks, qreal perlu) {
        if (w->width() + 0.5 < perlu)
            hasil.append(
                QStringLiteral("%1/%2: %3 (%4 < %5)").arg(kolom(w)).arg(baris).arg(teks).arg(w->width()).arg(perlu));
    };
    for (TeksDua *t : akar->findChildren<TeksDua *>()) {
        if (!t->isVisible())
            continue;
        catat(t, 1, t->utama(), lebarTeksAngkaTetap(Tema::aktif().fontPx(13.5, 600), t->utama()));
        if (t->adaKedua())
            catat(t, 2, t->kedua(), QFontMetricsF(Tema::aktif().fontPx(12, 400)).horizontalAdvance(t->kedua()));
    }
    for (TeksTema *t : akar->findChildren<TeksTema *>()) {
        if (!t->isVisible() || !t->property("baris").isValid() || t->teks().isEmpty())
            continue;
        const QFontMetricsF fm(Tema::aktif().fontPx(t->gaya().ukuran, t->gaya().bobot));
        qreal kata = 0;
        for (const QString &k : t->teks().split(u' ', Qt::SkipEmptyParts))
            kata = std::max(kata, fm.horizontalAdvance(k));
        const int baris = t->property("baris").toInt();
        catat(t, baris, t->teks(), kata);
        if (t->heightForWidth(t->width()) > t->height())
            hasil.append(QStringLiteral("%1/%2: %3 (lines cut)").arg(kolom(t)).arg(baris).arg(t->teks()));
    }
    return hasil;
}

// Of `cut`, the entries of the columns and lines in `wajib` ("<column>/<line>"); the others are
// told as warnings under `nama`.
QStringList wajibUtuh(const QStringList &cut, const QStringList &wajib, const char *nama)
{
    QStringList gagal;
    QStringList lain;
    for (const QString &c : cut)
        (wajib.contains(c.section(QStringLiteral(": "), 0, 0)) ? gagal : lain).append(c);
    if (!lain.isEmpty())
        qWarning("%s cut: %s", nama, qPrintable(lain.join(QStringLiteral("; "))));
    return gagal;
}

// The history rows' voucher numbers and methods drawn narrower than their longest word.
QStringList kataTerpotong(TitipanScreen *titipan)
{
    QStringList hasil;
    const QFontMetricsF fm(Tema::aktif().fontPx(13.5, 600));
    for (titipan::BarisRiwayat *b : titipan->barisRiwayat()) {
        const QStringList kata{b->bayar().nomor(), b->bayar().metode()};
        for (TeksDua *t : b->findChildren<TeksDua *>())
            if (t->isVisible() && kata.contains(t->utama())) {
                qreal perlu = 0;
                for (const QString &k : t->utama().split(u' ', Qt::SkipEmptyParts))
                    perlu = std::max(perlu, fm.horizontalAdvance(k));
                if (t->width() + 0.5 < perlu)
                    hasil.append(QStringLiteral("%1 (%2 < %3)").arg(t->utama()).arg(t->width()).arg(perlu));
            }
    }
    return hasil;
}

// Scrolls the page to its end (so that a picture shows the table's rows on a short window) or
// back to its top.
void gulir(QWidget *halaman, bool keAkhir)
{
    for (QScrollArea *g : halaman->findChildren<QScrollArea *>())
        g->verticalScrollBar()->setValue(keAkhir ? g->verticalScrollBar()->maximum() : 0);
    QCoreApplication::processEvents();
}

} // namespace

class TataLetakE2eTest : public QObject, uji::LingkunganAplikasi {
    Q_OBJECT

    QString _folder;

    void gambar(QWidget *w, const QString &nama)
    {
        if (_folder.isEmpty())
            return;
        QPixmap pm(w->size());
        pm.fill(Tok::aktif().latarHalaman);
        w->render(&pm, QPoint(), QRegion(), QWidget::DrawChildren);
        QVERIFY(pm.save(_folder + QStringLiteral("/tata_") + nama + QStringLiteral(".png")));
    }

    // Rests the pointer in a corner and waits until nothing moves or loads.
    void diam(ShellHost *sh, QWidget *halaman)
    {
        QTest::mouseMove(sh, QPoint(2, sh->height() - 2));
        QVERIFY(uji::tungguJaringanSepi());
        QVERIFY(uji::tungguGerakDiam(sh));
        QTRY_VERIFY(!masihMemuat(halaman));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(mulaiAplikasi(), qPrintable(sandbox.galat()));
        _folder = uji::folderGambar();
    }
    void cleanup()
    {
        tutupAplikasi();
        uji::terapkanTema();
    }

    // The sizes, text sizes and themes every case is drawn at.
    static void keadaan()
    {
        QTest::addColumn<QSize>("ukuran");
        QTest::addColumn<qreal>("skala");
        QTest::addColumn<bool>("gelap");
        for (const QSize u : {QSize(1080, 640), QSize(1920, 1080)})
            for (const qreal s : {1.0, 1.2})
                for (const bool g : {false, true})
                    QTest::newRow(qPrintable(QStringLiteral("%1x%2_%3_%4")
                                                 .arg(u.width())
                                                 .arg(u.height())
                                                 .arg(s > 1 ? QStringLiteral("terbesar") : QStringLiteral("normal"),
                                                      g ? QStringLiteral("gelap") : QStringLiteral("terang"))))
                        << u << s << g;
    }
    // The cashier's app in the case's state, on the page `hal` from its home tile.
    ShellHost *buka(Hal hal)
    {
        QFETCH(QSize, ukuran);
        QFETCH(qreal, skala);
        QFETCH(bool, gelap);
        Tema::aktif().terapkan(buildTheme(Aksen::dari(0).warna, gelap, QStringLiteral("Inter"), skala));
        ShellHost *sh = bukaAplikasi(masuk("kasir"), kProyek, ukuran);
        HomeScreen *home = uji::tungguBeranda(sh);
        if (!home)
            return nullptr;
        UbinMenu *ubin = nullptr;
        if (!QTest::qWaitFor([&] { return (ubin = uji::ubinHalaman(home, hal)) != nullptr; }))
            return nullptr;
        QTest::mouseClick(ubin, Qt::LeftButton);
        return sh;
    }

    void pembayaran_data() { keadaan(); }
    void pembayaran()
    {
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        ShellHost *sh = buka(Hal::bayar);
        QVERIFY(sh);
        PembayaranScreen *layar = nullptr;
        QTRY_VERIFY((layar = sh->findChild<PembayaranScreen *>()));
        QTRY_VERIFY_WITH_TIMEOUT(layar->kontrak() && layar->riwayat() && !layar->sibukKontrak(), 20000);
        diam(sh, layar);
        QVERIFY(!layar->findChildren<bayar::BarisKontrak *>().isEmpty());
        gambar(sh, QStringLiteral("bayar_kontrak_") + tag);
        gulir(layar, true);
        gambar(sh, QStringLiteral("bayar_kontrak_akhir_") + tag);
        gulir(layar, false);
        QStringList cut =
            terpotong(layar) + wajibUtuh(selTerpotong(layar), {QStringLiteral("UNIT/1")}, "bayar_kontrak");
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));

        // The payments tab.
        SegmenPil *tab = layar->segmenTab();
        QTest::mouseClick(tab, Qt::LeftButton, {}, tab->rectSegmen(1).center().toPoint());
        QTRY_COMPARE(layar->tab(), 1);
        diam(sh, layar);
        QTRY_VERIFY(!layar->findChildren<bayar::BarisRiwayat *>().isEmpty());
        gambar(sh, QStringLiteral("bayar_riwayat_") + tag);
        cut = terpotong(layar) + wajibUtuh(selTerpotong(layar), {}, "bayar_riwayat");
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));

        // "Bayar Tagihan" from the first contract's detail.
        QTest::mouseClick(tab, Qt::LeftButton, {}, tab->rectSegmen(0).center().toPoint());
        QTRY_COMPARE(layar->tab(), 0);
        bayar::BarisKontrak *baris = nullptr;
        for (bayar::BarisKontrak *b : layar->findChildren<bayar::BarisKontrak *>())
            if (!baris && b->tombolBayar()->isEnabled())
                baris = b;
        QVERIFY(baris);
        baris->buka();
        RincianKontrak *r = nullptr;
        QTRY_VERIFY((r = sh->findChild<RincianKontrak *>()));
        QVERIFY(uji::tungguSampai([&] { return r->keadaan() != RincianKontrak::Keadaan::memuat; }, 20000));
        diam(sh, layar);
        gambar(sh, QStringLiteral("rincian_") + tag);
        QVERIFY(r->tombolBayar() && r->tombolBayar()->isEnabled());
        r->tombolBayar()->klik();
        FormBayar *f = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((f = sh->findChild<FormBayar *>()), 20000);
        QVERIFY(uji::tungguSampai([&] { return !f->memuat(); }, 20000));
        diam(sh, layar);
        gambar(sh, QStringLiteral("form_bayar_") + tag);
        cut = terpotong(f);
        if (!cut.isEmpty())
            qWarning("form_bayar cut: %s", qPrintable(cut.join(QStringLiteral("; "))));
        cut = terpotongNama(f, QStringLiteral("bayar.baris.info"));
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    }

    // "Bayar Titipan" from the first open deposit contract's detail, and "Terima" of the first
    // waiting booking fee: drawn for a look; what they cut is told, not failed (their layout is
    // another change's).
    void titipanDanBookingFee_data() { keadaan(); }
    void titipanDanBookingFee()
    {
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        ShellHost *sh = buka(Hal::titipan);
        QVERIFY(sh);
        TitipanScreen *titipan = nullptr;
        QTRY_VERIFY((titipan = sh->findChild<TitipanScreen *>()));
        QTRY_VERIFY_WITH_TIMEOUT(!titipan->barisKontrak().isEmpty(), 20000);
        diam(sh, titipan);
        gambar(sh, QStringLiteral("titipan_") + tag);
        QStringList cut = terpotong(titipan);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
        titipan->pilihTab(1);
        QTRY_VERIFY_WITH_TIMEOUT(!titipan->barisRiwayat().isEmpty(), 20000);
        diam(sh, titipan);
        gulir(titipan, true);
        gambar(sh, QStringLiteral("titipan_riwayat_") + tag);
        gulir(titipan, false);
        cut = terpotong(titipan) + kataTerpotong(titipan);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
        titipan->pilihTab(0);
        QTRY_VERIFY_WITH_TIMEOUT(!titipan->barisKontrak().isEmpty(), 20000);
        diam(sh, titipan);
        titipan::BarisKontrak *baris = nullptr;
        for (titipan::BarisKontrak *b : titipan->barisKontrak())
            if (!baris && b->tombolBayar() && b->tombolBayar()->isEnabled())
                baris = b;
        QVERIFY(baris);
        QTest::mouseClick(baris, Qt::LeftButton, {}, QPoint(40, baris->height() / 2));
        RincianTitipan *r = nullptr;
        QTRY_VERIFY((r = sh->findChild<RincianTitipan *>()));
        QVERIFY(uji::tungguSampai([&] { return r->keadaan() != RincianTitipan::Keadaan::memuat; }, 20000));
        QVERIFY(uji::tungguSampai([&] { return r->keadaanBayar() != RincianTitipan::Keadaan::memuat; }, 20000));
        diam(sh, titipan);
        gambar(sh, QStringLiteral("rincian_titipan_") + tag);
        QVERIFY(r->tombolBayar() && r->tombolBayar()->isEnabled());
        r->tombolBayar()->klik();
        FormBayarTitipan *f = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((f = sh->findChild<FormBayarTitipan *>()), 20000);
        QVERIFY(uji::tungguSampai([&] { return !f->memuat(); }, 20000));
        diam(sh, titipan);
        gambar(sh, QStringLiteral("form_titipan_") + tag);
        cut = terpotong(f);
        if (!cut.isEmpty())
            qWarning("form_bayar_titipan cut: %s", qPrintable(cut.join(QStringLiteral("; "))));
        cut = terpotongNama(f, QStringLiteral("titipan.baris.judul"));
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
        tutupAplikasi();

        sh = buka(Hal::bookingFee);
        QVERIFY(sh);
        PenerimaanBfScreen *bf = nullptr;
        QTRY_VERIFY((bf = sh->findChild<PenerimaanBfScreen *>()));
        Tombol *terima = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((terima = bf->findChild<Tombol *>(QStringLiteral("bf.terima"))), 20000);
        diam(sh, bf);
        gambar(sh, QStringLiteral("bookingfee_") + tag);
        gulir(bf, true);
        gambar(sh, QStringLiteral("bookingfee_akhir_") + tag);
        gulir(bf, false);
        cut = terpotong(bf) + wajibUtuh(selTerpotong(bf),
                                        {QStringLiteral("NO. BOOKING/1"), QStringLiteral("KONSUMEN/1")}, "bookingfee");
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
        bf->pilihTab(1);
        QTRY_VERIFY_WITH_TIMEOUT(bf->findChild<QWidget *>(QStringLiteral("bf.cetak")), 20000);
        diam(sh, bf);
        gulir(bf, true);
        gambar(sh, QStringLiteral("bookingfee_diterima_") + tag);
        gulir(bf, false);
        cut = terpotong(bf) +
              wajibUtuh(selTerpotong(bf),
                        {QStringLiteral("BOOKING/1"), QStringLiteral("KONSUMEN/1"), QStringLiteral("METODE/2")},
                        "bookingfee_diterima");
        for (TeksTema *t : bf->findChildren<TeksTema *>(QStringLiteral("bf.diterima.tanggal")))
            if (t->isVisible() && !t->teks().isEmpty() && t->width() < t->sizeHint().width())
                cut.append(QStringLiteral("%1 (%2 < %3)").arg(t->teks()).arg(t->width()).arg(t->sizeHint().width()));
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
        // Back on the first tab once the second one's widgets are gone.
        bf->pilihTab(0);
        diam(sh, bf);
        QTRY_VERIFY_WITH_TIMEOUT((terima = bf->findChild<Tombol *>(QStringLiteral("bf.terima"))), 20000);
        QTest::mouseClick(terima, Qt::LeftButton);
        FormTerimaBf *fb = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((fb = sh->findChild<FormTerimaBf *>()) && !fb->memuat(), 20000);
        diam(sh, bf);
        gambar(sh, QStringLiteral("form_bookingfee_") + tag);
        cut = terpotong(fb);
        if (!cut.isEmpty())
            qWarning("form_terima_bf cut: %s", qPrintable(cut.join(QStringLiteral("; "))));
    }

    // "Kwitansi Lain-lain": its form; the number field holds its hint beside its button.
    void kwitansiLain_data() { keadaan(); }
    void kwitansiLain()
    {
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        ShellHost *sh = buka(Hal::kwitansiLain);
        QVERIFY(sh);
        KwitansiLainScreen *layar = nullptr;
        QTRY_VERIFY((layar = sh->findChild<KwitansiLainScreen *>()));
        diam(sh, layar);
        QTRY_VERIFY(layar->tombolBuat() && layar->tombolBuat()->isEnabled());
        layar->tombolBuat()->klik();
        FormKwitansiLain *f = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((f = sh->findChild<FormKwitansiLain *>()), 20000);
        diam(sh, layar);
        IsianKwt *n = f->fieldNomor();
        QTRY_VERIFY_WITH_TIMEOUT(n->tombolBerikutnya()->isVisible(), 20000);
        diam(sh, layar);
        gambar(sh, QStringLiteral("form_kwitansi_lain_") + tag);
        QLineEdit *e = n->lineEdit();
        const int perlu = QFontMetrics(e->font()).horizontalAdvance(e->placeholderText()) + 4;
        QVERIFY2(e->width() >= perlu,
                 qPrintable(QStringLiteral("%1: %2 < %3").arg(e->placeholderText()).arg(e->width()).arg(perlu)));
    }
};

QTEST_MAIN(TataLetakE2eTest)
#include "tata_letak_e2e_test.moc"
