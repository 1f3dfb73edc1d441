// The shared document layout: how cell texts break and are cut, and that no row outgrows a page.

#include <QObject>
#include <QTest>

#include "pdf_uji.h"
#include "services/font_dokumen.h"
#include "services/tabel_pdf.h"
#include "uji.h"

using namespace lotwise;
using namespace lotwise::tabel_pdf;
using lotwise::uji::tunggu;

namespace {

// Both the regular and the semibold face are asked for; one that can't be loaded yields an empty
// family name through value_or, so the tests still run.
FontDokumen font()
{
    return FontDokumen{muatInter(WajahInter::regular).value_or(QString()),
                       muatInter(WajahInter::semiBold).value_or(QString()), 600};
}

// Numbered words keep neighbours apart, so a wrapped line can be found again in the source text.
// kata(3) gives "kata0 kata1 kata2"; trimming drops the blank the loop leaves at the end, and 0
// gives an empty text.
QString kata(int n)
{
    QString s;
    for (int i = 0; i < n; ++i)
        s += QStringLiteral("kata%1 ").arg(i);
    return s.trimmed();
}

} // namespace

class TabelPdfTest : public QObject {
    Q_OBJECT

private slots:
    void pecah_data()
    {
        QTest::addColumn<QString>("teks");
        QTest::addColumn<int>("batas");
        QTest::addColumn<QStringList>("baris");
        QTest::newRow("kosong") << QString() << 6 << QStringList();
        QTest::newRow("pendek") << "Catat pembayaran" << 6 << QStringList{"Catat pembayaran"};
        QTest::newRow("markup apa adanya") << "<b>Budi</b> &amp;" << 6 << QStringList{"<b>Budi</b> &amp;"};
        // "\r\n" counts as one break, so four lines come out, with no empty one between "dua" and
        // "tiga".
        QTest::newRow("ganti baris") << "satu\ndua\r\ntiga\rempat" << 6 << QStringList{"satu", "dua", "tiga", "empat"};
        // The literal is split after \x01 because a hex escape takes in every hex digit that
        // follows: written in one piece, "c" would become part of the escape.
        QTest::newRow("kendali jadi spasi") << QStringLiteral("a\tb\x01"
                                                              "c")
                                            << 6 << QStringList{"a b c"};
        QTest::newRow("baris lebih dari batas") << "1\n2\n3\n4" << 2 << QStringList{"1", QStringLiteral("2\u2026")};
        QTest::newRow("pas batas tanpa elipsis") << "1\n2" << 2 << QStringList{"1", "2"};
    }
    void pecah()
    {
        QFETCH(QString, teks);
        QFETCH(int, batas);
        QFETCH(QStringList, baris);
        QCOMPARE(pecahBaris(teks, font(), Huruf{8.4}, 300, batas), baris);
    }

    // A long text wraps at words into at most `batas` lines, the last cut with "…"; a 20,000
    // character word without blanks too.
    void pecahPanjang_data()
    {
        QTest::addColumn<QString>("teks");
        QTest::newRow("kata-kata") << kata(3000);
        QTest::newRow("satu kata 20000") << QString(20000, u'x');
    }
    void pecahPanjang()
    {
        QFETCH(QString, teks);
        const QStringList b = pecahBaris(teks, font(), Huruf{8.4}, 200, 6);
        // A failed QCOMPARE leaves the function, so back() below is never called on an empty list.
        QCOMPARE(b.size(), 6);
        QVERIFY(b.back().endsWith(QStringLiteral("\u2026")));
        // The loop stops before the last line, which alone may carry the ellipsis and so need not
        // occur in the source text.
        for (qsizetype i = 0; i + 1 < b.size(); ++i) {
            QVERIFY(!b.at(i).isEmpty());
            QVERIFY(!b.at(i).endsWith(QStringLiteral("\u2026")));
            QVERIFY(teks.contains(b.at(i)));
        }
        // Six lines under 600 characters together rule out a line that carries the whole rest of
        // the text past the width.
        QVERIFY(b.join(QString()).size() < 600);
    }

    // Without a line limit a cell longer than a page is cut to what a page holds: the table
    // goes on to the next row instead of running off the page.
    void barisTakMelebihiHalaman()
    {
        if (!uji::adaAlatPdf())
            QSKIP("qpdf / poppler-utils tidak terpasang");
        DokumenPdf d(font(), QStringLiteral("Uji"));
        d.aturHalaman(AturHalaman{QMarginsF(30, 30, 30, 30), {}, {}});
        Tabel t;
        t.gaya.batasBaris = 0;
        t.kolom = {Kolom{QStringLiteral("A"), 60, 0}, Kolom{QStringLiteral("B"), 0, 1}};
        QStringList panjang;
        for (int i = 0; i < 400; ++i)
            panjang.append(QStringLiteral("baris %1").arg(i));
        t.baris = {{Sel{QStringLiteral("satu")}, Sel{panjang.join(u'\n')}},
                   {Sel{QStringLiteral("dua")}, Sel{QStringLiteral("akhir")}}};
        d.tambah(std::move(t));
        QCoro::Task<QByteArray> tulis = d.tulis();
        const QByteArray pdf = tunggu(std::move(tulis));
        QCOMPARE(uji::cekQpdf(pdf), QString());
        // The cut row fills page one and the short row takes page two; the document's own count
        // and the written file must agree.
        QCOMPARE(d.jumlahHalaman(), 2);
        QCOMPARE(uji::halamanPdf(pdf), 2);
        const QString h1 = uji::teksPdf(pdf, 1);
        QVERIFY(h1.contains(QStringLiteral("baris 0")));
        QVERIFY(!h1.contains(QStringLiteral("baris 399")));
        QVERIFY(h1.contains(QStringLiteral("\u2026")));
        // The column titles are repeated on page two and "dua" follows at once, so nothing of the
        // cut cell was carried over. simplified() evens out the blanks of the extracted text.
        QVERIFY(uji::teksPdf(pdf, 2).simplified().startsWith(QStringLiteral("A B dua akhir")));
    }
};

QTEST_MAIN(TabelPdfTest)
#include "tabel_pdf_test.moc"
