// The sortable list table: what it shows of many rows, the sort steps of a title, the place of
// missing values, the narrow sort menu and the state it keeps across new rows.
#include <QLabel>
#include <QtTest>

#include "tema_uji.h"
#include "theme.h"
#include "widgets/kontrol.h"
#include "widgets/laporan_parts.h"
#include "widgets/tabel_daftar.h"
#include "widgets/tabel_urut.h"
#include "widgets/tampil_lebih.h"

using namespace lotwise;

namespace {

struct Baris {
    QString nama;
    std::optional<QDate> tanggal;
};

QList<Baris> buatBaris(int n)
{
    QList<Baris> b;
    for (int i = 0; i < n; ++i)
        b.append({QStringLiteral("Baris %1").arg(i), QDate(2026, 1, 1).addDays(i)});
    return b;
}

// A table over `daftar`: a text column, a date column, a labelled column without a sort value
// and an action column; a tap records the row.
TabelUrut *tabel(const QList<Baris> &daftar, QList<qsizetype> *ketuk = nullptr)
{
    const QList<KolomUrut> kolom{{QStringLiteral("NAMA"), 3, false},
                                 {QStringLiteral("TANGGAL"), 2, false},
                                 {QStringLiteral("KWITANSI"), 2, true},
                                 {QString(), 2, true}};
    const QList<TabelUrut::NilaiKolom> nilai{
        [daftar](qsizetype i) { return NilaiUrut(daftar.at(i).nama); },
        [daftar](qsizetype i) { return daftar.at(i).tanggal ? NilaiUrut(*daftar.at(i).tanggal) : NilaiUrut(); },
        TabelUrut::NilaiKolom(), TabelUrut::NilaiKolom()};
    return new TabelUrut(
        kolom, nilai, daftar.size(),
        [daftar](qsizetype i) -> QList<QWidget *> {
            return {new QLabel(daftar.at(i).nama), new QLabel, new QLabel, new QLabel};
        },
        [ketuk](qsizetype i) {
            if (ketuk)
                ketuk->append(i);
        },
        QStringLiteral("uji"));
}

Tombol *tombol(QWidget *akar, const char *nama)
{
    return akar->findChild<Tombol *>(QLatin1String(nama));
}

QStringList nama(const QList<Baris> &d, const QList<qsizetype> &urut)
{
    QStringList h;
    for (qsizetype i : urut)
        h << d.at(i).nama;
    return h;
}

} // namespace

class TabelUrutTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { uji::terapkanTema(); }

    // 250 rows: 60 at first, then 100 more, then all; the footer says so and then goes.
    void tampilLebih()
    {
        std::unique_ptr<TabelUrut> t(tabel(buatBaris(250)));
        QCOMPARE(t->baris().size(), 60);
        QCOMPARE(t->kaki()->teks(), QStringLiteral("Menampilkan 60 dari 250 baris"));
        QCOMPARE(tombol(t->kaki(), "tampilLagi")->label(), QStringLiteral("Tampilkan 100 lagi"));
        QCOMPARE(tombol(t->kaki(), "tampilSemua")->label(), QStringLiteral("Tampilkan semua (250)"));
        tombol(t->kaki(), "tampilLagi")->klik();
        QCOMPARE(t->baris().size(), 160);
        QCOMPARE(tombol(t->kaki(), "tampilLagi")->label(), QStringLiteral("Tampilkan 90 lagi"));
        QVERIFY(!tombol(t->kaki(), "tampilSemua"));

        std::unique_ptr<TabelUrut> u(tabel(buatBaris(250)));
        tombol(u->kaki(), "tampilSemua")->klik();
        QCOMPARE(u->baris().size(), 250);
        QVERIFY(!u->kaki()->ada());

        std::unique_ptr<TabelUrut> kecil(tabel(buatBaris(60)));
        QCOMPARE(kecil->baris().size(), 60);
        QVERIFY(!kecil->kaki()->ada());
    }

    // Three clicks: ascending, descending, the page's order; missing dates last both ways; a
    // column without a sort value and the action column do nothing.
    void urut()
    {
        QList<Baris> d{{QStringLiteral("beta"), QDate(2026, 3, 2)},
                       {QStringLiteral("Alfa"), std::nullopt},
                       {QStringLiteral("alfa"), QDate(2026, 3, 1)},
                       {QStringLiteral("Gamma"), QDate(2026, 3, 3)}};
        QList<qsizetype> ketuk;
        std::unique_ptr<TabelUrut> t(tabel(d, &ketuk));
        QCOMPARE(nama(d, t->urutan()), (QStringList{"beta", "Alfa", "alfa", "Gamma"}));
        t->klikJudul(0);
        // Case does not count; equal values keep the page's order.
        QCOMPARE(nama(d, t->urutan()), (QStringList{"Alfa", "alfa", "beta", "Gamma"}));
        t->klikJudul(0);
        QCOMPARE(nama(d, t->urutan()), (QStringList{"Gamma", "beta", "Alfa", "alfa"}));
        t->klikJudul(0);
        QVERIFY(!t->urut().adaKolom());
        QCOMPARE(nama(d, t->urutan()), (QStringList{"beta", "Alfa", "alfa", "Gamma"}));

        t->klikJudul(1);
        QCOMPARE(nama(d, t->urutan()), (QStringList{"alfa", "beta", "Gamma", "Alfa"}));
        t->klikJudul(1);
        QCOMPARE(nama(d, t->urutan()), (QStringList{"Gamma", "beta", "alfa", "Alfa"}));

        const UrutTabel sebelum = t->urut();
        t->klikJudul(2);
        t->klikJudul(3);
        QCOMPARE(t->urut(), sebelum);

        // The titles on a wide window: the sortable ones react, the others are plain.
        t->resize(1280, 800);
        t->show();
        QVERIFY(QTest::qWaitForWindowExposed(t.get()));
        const QList<JudulUrut *> judul = t->findChildren<JudulUrut *>(QStringLiteral("judulKolom"));
        QCOMPARE(judul.size(), 4);
        QVERIFY(judul.at(0)->bisaKlik());
        QCOMPARE(judul.at(0)->teksTooltip(), QStringLiteral("Urutkan nama"));
        QVERIFY(!judul.at(2)->bisaKlik());
        QVERIFY(!judul.at(3)->bisaKlik());

        t->ketuk(0);
        QCOMPARE(ketuk, (QList<qsizetype>{3}));
    }

    // New rows keep the sort and the number shown; a shrunk list shows what it has.
    void dataBaru()
    {
        std::unique_ptr<TabelUrut> t(tabel(buatBaris(250)));
        t->klikJudul(1);
        t->klikJudul(1);
        t->setBatas(160);
        const QList<Baris> sedikit = buatBaris(30);
        t->setData({[sedikit](qsizetype i) { return NilaiUrut(sedikit.at(i).nama); },
                    [sedikit](qsizetype i) { return NilaiUrut(*sedikit.at(i).tanggal); }, TabelUrut::NilaiKolom(),
                    TabelUrut::NilaiKolom()},
                   sedikit.size(), [](qsizetype) { return QList<QWidget *>{}; }, {});
        QVERIFY(t->urut().turun);
        QCOMPARE(t->batas(), 160);
        QCOMPARE(t->baris().size(), 30);
        QCOMPARE(t->barisTampil().first(), 29);
    }

    // With an update in place, new rows, a sort and the footer keep the row widgets on screen and
    // give them the new records: texts, taps and the last-row mark follow; rows beyond are made
    // or dropped. A row that cannot be updated makes the whole table anew.
    void isiUlang()
    {
        QList<qsizetype> ketuk;
        std::unique_ptr<TabelUrut> t(tabel(buatBaris(250), &ketuk));
        t->resize(900, 600);
        t->show();
        bool bisa = true;
        QList<Baris> kini = buatBaris(250);
        t->setIsiUlang([&kini, &bisa](qsizetype i, const QList<QWidget *> &sel) {
            if (!bisa)
                return false;
            static_cast<QLabel *>(sel.at(0))->setText(kini.at(i).nama);
            return true;
        });
        const auto teks = [&t](int k) { return t->baris().at(k)->findChild<QLabel *>()->text(); };
        const QList<BarisDaftar *> awal = t->baris();
        QCOMPARE(awal.size(), 60);

        // Fewer rows, then sorted descending by name ("Baris 9" first).
        kini.clear();
        for (int i = 0; i < 30; ++i)
            kini.append({QStringLiteral("Baru %1").arg(i), std::nullopt});
        const auto data = [&] {
            const QList<Baris> d = kini;
            t->setData(
                {[d](qsizetype i) { return NilaiUrut(d.at(i).nama); }, TabelUrut::NilaiKolom(), TabelUrut::NilaiKolom(),
                 TabelUrut::NilaiKolom()},
                d.size(), [d](qsizetype i) { return QList<QWidget *>{new QLabel(d.at(i).nama)}; },
                [&ketuk](qsizetype i) { ketuk.append(i); });
        };
        data();
        QCOMPARE(t->baris(), awal.mid(0, 30));
        QCOMPARE(teks(29), QStringLiteral("Baru 29"));
        t->klikJudul(0);
        t->klikJudul(0);
        QCOMPARE(t->baris(), awal.mid(0, 30));
        QCOMPARE(teks(0), QStringLiteral("Baru 9"));
        t->ketuk(0);
        QCOMPARE(ketuk, (QList<qsizetype>{9}));
        QVERIFY(QTest::qWaitForWindowExposed(t.get()));
        BarisDaftar *kedua = t->baris().at(1);
        QTRY_VERIFY(kedua->isVisible() && kedua->height() > 10);
        QTest::mouseClick(kedua, Qt::LeftButton, {}, QPoint(20, 5));
        QCOMPARE(ketuk, (QList<qsizetype>{9, 8}));

        // More rows than on screen: the 30 kept, the rest made.
        kini = buatBaris(100);
        data();
        QCOMPARE(t->baris().size(), 60);
        QCOMPARE(t->baris().mid(0, 30), awal.mid(0, 30));
        QCOMPARE(teks(0), QStringLiteral("Baris 99"));
        QCOMPARE(teks(59), QStringLiteral("Baris 45"));

        bisa = false;
        kini = buatBaris(5);
        data();
        QCOMPARE(t->baris().size(), 5);
        QVERIFY(!awal.contains(t->baris().first()));
        QCOMPARE(teks(0), QStringLiteral("Baris 4"));
    }

    // An order the owner keeps ready replaces the table's own sort, in both directions; without
    // a sort, or when the owner has none, the table orders the rows itself.
    void urutanSiap()
    {
        std::unique_ptr<TabelUrut> t(tabel(buatBaris(5)));
        QList<UrutTabel> diminta;
        t->setUrutanSiap([&diminta](const UrutTabel &u) -> std::optional<QList<qsizetype>> {
            diminta.append(u);
            if (u.kolom.toInt() == 1)
                return std::nullopt;
            return u.turun ? QList<qsizetype>{1, 3, 0, 2, 4} : QList<qsizetype>{2, 0, 4, 1, 3};
        });
        QCOMPARE(t->urutan(), (QList<qsizetype>{0, 1, 2, 3, 4}));
        QVERIFY(diminta.isEmpty());
        t->klikJudul(0);
        QCOMPARE(t->barisTampil(), (QList<qsizetype>{2, 0, 4, 1, 3}));
        t->klikJudul(0);
        QCOMPARE(t->barisTampil(), (QList<qsizetype>{1, 3, 0, 2, 4}));
        t->klikJudul(1);
        QCOMPARE(t->barisTampil(), (QList<qsizetype>{0, 1, 2, 3, 4}));
        t->klikJudul(1);
        QCOMPARE(t->barisTampil(), (QList<qsizetype>{4, 3, 2, 1, 0}));
    }

    // A column of texts that break nowhere keeps room for the widest at the text size in force
    // (wide only); new rows may bring new columns, the sort staying.
    void lebarUtuh()
    {
        std::unique_ptr<TabelUrut> t(tabel(buatBaris(3)));
        const int polos = t->kolomDaftar(false).at(0).lebarMin;
        const QString panjang = QStringLiteral("BK/BPM/000123456789");
        QList<KolomUrut> kolom{{QStringLiteral("NAMA"), 3, false, false, 0, {QStringLiteral("BK/1"), panjang}},
                               {QStringLiteral("TANGGAL"), 2, false},
                               {QStringLiteral("KWITANSI"), 2, true},
                               {QString(), 2, true}};
        t->klikJudul(1);
        const QList<Baris> d = buatBaris(3);
        t->setData(
            {[d](qsizetype i) { return NilaiUrut(d.at(i).nama); },
             [d](qsizetype i) { return NilaiUrut(*d.at(i).tanggal); }, TabelUrut::NilaiKolom(),
             TabelUrut::NilaiKolom()},
            d.size(), [](qsizetype) { return QList<QWidget *>{}; }, {}, kolom);
        QCOMPARE(t->urut().kolom.toInt(), 1);
        const int perlu = int(std::ceil(lebarTeksAngkaTetap(Tema::aktif().fontPx(13.5, 600), panjang)));
        QVERIFY(perlu > polos);
        QVERIFY(t->kolomDaftar(false).at(0).lebarMin >= perlu);
        QCOMPARE(t->kolomDaftar(true).at(0).lebarMin, 0);
        // At the largest text the room grows with it.
        Tema::aktif().terapkan(buildTheme(Aksen::dari(0).warna, false, QStringLiteral("Inter"), 1.2));
        QVERIFY(t->kolomDaftar(false).at(0).lebarMin >=
                int(std::ceil(lebarTeksAngkaTetap(Tema::aktif().fontPx(13.5, 600), panjang))));
        QVERIFY(t->kolomDaftar(false).at(0).lebarMin > perlu);
    }

    // Narrow: the action column gets its fixed width and the sort menu lists only the titled
    // columns that have a sort value.
    void sempit()
    {
        std::unique_ptr<TabelUrut> t(tabel(buatBaris(3)));
        const QList<KolomDaftar> k = t->kolomDaftar(true);
        QCOMPARE(k.at(3).lebar, std::optional<int>(TabelUrut::kLebarAksiSempit));
        QVERIFY(!k.at(2).lebar);
        QVERIFY(!t->kolomDaftar(false).at(3).lebar);
        t->resize(360, 600);
        t->show();
        QVERIFY(QTest::qWaitForWindowExposed(t.get()));
        QVERIFY(t->kepala()->sempit());
        QCOMPARE(t->kepala()->kolomUrut(), (QList<int>{0, 1}));
        QCOMPARE(t->kepala()->teksTombolUrut(), QStringLiteral("URUTKAN"));
        t->klikJudul(1);
        QCOMPARE(t->kepala()->teksTombolUrut(), QStringLiteral("TANGGAL ↑"));
    }
};

QTEST_MAIN(TabelUrutTest)
#include "tabel_urut_test.moc"
