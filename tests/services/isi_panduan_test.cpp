// The guide's texts: every page's steps, the shared steps, and what a narrow window leaves out.
#include <QTest>

#include "services/isi_panduan.h"

using namespace lotwise;

// Pins the guide's content. A deliberate change to a step, a count or a shared text has to be made
// here as well.
class IsiPanduanTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void jumlahPerKunci()
    {
        // Listed in the order kunci() must return, because the keys are collected from here and
        // compared as a sequence.
        const QList<std::pair<QString, int>> harap{
            {QStringLiteral("beranda"), 9}, {QStringLiteral("penjualanForm"), 5}, {QStringLiteral("draf"), 3},
            {QStringLiteral("booking"), 6}, {QStringLiteral("bookingFee"), 6},    {QStringLiteral("kontrak"), 7},
            {QStringLiteral("bayar"), 6},   {QStringLiteral("kpr"), 6},           {QStringLiteral("legal"), 6},
            {QStringLiteral("teknik"), 7},  {QStringLiteral("titipan"), 7},       {QStringLiteral("unit"), 8},
            {QStringLiteral("laporan"), 6}, {QStringLiteral("mikro"), 7},         {QStringLiteral("rekap"), 5},
            {QStringLiteral("atur"), 2},    {QStringLiteral("log"), 5},
        };
        QStringList urutan;
        int total = 0;
        for (const auto &[kunci, n] : harap) {
            urutan.append(kunci);
            // A wrong count leaves the slot at once, so later pages are not checked in that run.
            QCOMPARE(isi_panduan::langkah(kunci).size(), n);
            total += n;
        }
        // Catches a page that was added, dropped or moved, which the loop alone would miss for a
        // key absent from the table.
        QCOMPARE(isi_panduan::kunci(), urutan);
        QCOMPARE(total, 101);
        // An unknown key gives an empty list from both functions. "rekapHarian" begins like the
        // real key "rekap", so a match on the prefix would fail here.
        QVERIFY(isi_panduan::langkah(QStringLiteral("kwitansiLain")).isEmpty());
        QVERIFY(isi_panduan::langkahTampil(QStringLiteral("rekapHarian"), false).isEmpty());
    }

    // Every tour opens with a step without a hole and ends with the help button's step.
    void awalDanAkhir()
    {
        for (const QString &kunci : isi_panduan::kunci()) {
            // first() and last() need a non-empty list; the counts in jumlahPerKunci hold this for
            // every page, the shortest having 2 steps.
            const QList<LangkahPanduan> &l = isi_panduan::langkah(kunci);
            QVERIFY2(!l.first().sasaran, qPrintable(kunci));
            QCOMPARE(l.last().sasaran, std::optional<QString>(QStringLiteral("tombolPanduan")));
            QCOMPARE(l.last().judul, QStringLiteral("Panduan bisa diulang"));
            QCOMPARE(l.last().isi, QStringLiteral("Lupa caranya? Klik tombol ❔ ini kapan saja untuk membuka lagi "
                                                  "panduan halaman yang sedang dibuka."));
            // Starts at 1 because only the opening step may lack a target. On a page of 2 steps
            // this checks just the last one.
            for (qsizetype i = 1; i < l.size(); ++i)
                QVERIFY2(l[i].sasaran, qPrintable(kunci));
        }
    }

    // One desktop-only step and two narrow texts in the whole table, and where they are.
    void sempit()
    {
        // Both lists hold "page:target" in the order of the tables, so the comparison fixes which
        // steps are special as well as how many.
        QStringList desktop;
        QStringList sempit;
        for (const QString &kunci : isi_panduan::kunci())
            for (const LangkahPanduan &l : isi_panduan::langkah(kunci)) {
                // The target is read without a check, which relies on these steps never being the
                // opening one.
                if (l.desktopSaja)
                    desktop.append(kunci + u':' + *l.sasaran);
                if (l.isiSempit)
                    sempit.append(kunci + u':' + *l.sasaran);
            }
        QCOMPARE(desktop, QStringList{QStringLiteral("beranda:rail")});
        QCOMPARE(sempit, (QStringList{QStringLiteral("beranda:nav"), QStringLiteral("unit:unit.tambah")}));

        // The second argument asks for the narrow version. It drops the desktop-only "rail" step,
        // so 9 steps become 8.
        const QList<LangkahPanduan> lebar = isi_panduan::langkahTampil(QStringLiteral("beranda"), false);
        const QList<LangkahPanduan> kecil = isi_panduan::langkahTampil(QStringLiteral("beranda"), true);
        QCOMPARE(lebar.size(), 9);
        QCOMPARE(kecil.size(), 8);
        QCOMPARE(lebar[2].sasaran, std::optional<QString>(QStringLiteral("rail")));
        for (const LangkahPanduan &l : kecil)
            QVERIFY(l.sasaran != QStringLiteral("rail"));
        QVERIFY(lebar[1].isi.startsWith(QStringLiteral("Menu disusun sesuai urutan kerja. Penjualan ▾")));
        // The narrow text arrives in `isi` itself, so a caller shows that field and need not look
        // at isiSempit.
        QCOMPARE(kecil[1].isi, QStringLiteral("Ketuk ☰ untuk membuka menu. Urutannya sesuai alur kerja: Penjualan "
                                              "langkah 1–5 (Input Penjualan → Data Booking → Booking Fee → Kontrak "
                                              "→ Pembayaran), lalu Proses KPR, Legalitas, Teknik, Laporan, dan "
                                              "Master Data."));
        // This page has no desktop-only step: all 8 remain and only the text of the step at index
        // 5 is swapped.
        const QList<LangkahPanduan> unit = isi_panduan::langkahTampil(QStringLiteral("unit"), true);
        QCOMPARE(unit.size(), 8);
        QVERIFY(unit[5].isi.startsWith(QStringLiteral("Ketuk + untuk menambah unit baru.")));
    }

    // The shared steps are the same text wherever they appear.
    void langkahBersama()
    {
        const QList<std::pair<QString, QString>> bersama{
            {QStringLiteral("filter"), QStringLiteral("Proyek, cari & filter")},
            {QStringLiteral("muatUlang"), QStringLiteral("Muat Ulang")},
        };
        for (const auto &[sasaran, judul] : bersama) {
            // Identical texts collapse in the set, so a single differing copy on any page makes
            // its size 2.
            QSet<QString> isi;
            int n = 0;
            for (const QString &kunci : isi_panduan::kunci())
                for (const LangkahPanduan &l : isi_panduan::langkah(kunci))
                    if (l.sasaran == sasaran) {
                        // The title is compared on each step, since the set covers only the body
                        // text.
                        QCOMPARE(l.judul, judul);
                        isi.insert(l.isi);
                        ++n;
                    }
            // Each shared step must appear at least 8 times over all pages; without this a handful
            // of uses would pass as consistent.
            QVERIFY(n >= 8);
            QCOMPARE(isi.size(), 1);
        }
        // S4 on the pages that sort by their column heads without a text of their own.
        for (const QString &kunci : {QStringLiteral("kontrak"), QStringLiteral("titipan"), QStringLiteral("unit"),
                                     QStringLiteral("mikro"), QStringLiteral("log")}) {
            bool ada = false;
            // Title, target and the sort icon must all be on one step; three steps that each meet
            // one condition do not count.
            for (const LangkahPanduan &l : isi_panduan::langkah(kunci))
                ada = ada || (l.judul == QStringLiteral("Tabel & urutan") && l.sasaran == QStringLiteral("tabel") &&
                              l.isi.contains(QStringLiteral("(ikon ⇅)")));
            QVERIFY2(ada, qPrintable(kunci));
        }
        QCOMPARE(isi_panduan::langkah(QStringLiteral("beranda")).first().judul,
                 QStringLiteral("Selamat datang di Lotwise 👋"));
    }
};

// The guide is plain text data, so it is tested without a window or a display.
QTEST_GUILESS_MAIN(IsiPanduanTest)
#include "isi_panduan_test.moc"
