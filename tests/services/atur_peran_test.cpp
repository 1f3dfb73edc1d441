// The rules of the role settings page: titles and employees read from the back office's rows,
// the heading's date in local time, the edits of the working copy and the check before a save.
#include <QTest>

#include <cstdlib>
#include <ctime>

#include "models/baris.h"
#include "services/atur_peran.h"
#include "services/pengaturan_peran.h"
#include "utils/json.h"

using namespace lotwise;
using namespace lotwise::atur_peran;

namespace {

Baris baris(const char *teks)
{
    return Baris::dari(*json::uraiObjek(teks));
}

// Rows as the back office sends them, with the blanks and oddities it is known to send.
QList<Baris> barisContoh()
{
    return {
        baris(R"({"kry_id":"1","kry_nm":" Rina ","jab_nm":"KASIR","kry_jbt":"KASIR"})"),
        baris(R"({"kry_id":"2","kry_nm":"yoga","jab_nm":" i.t. "})"),
        baris(R"({"kry_id":"3","kry_nm":"Tono","jab_nm":"","kry_jbt":"estimator"})"),
        baris(R"({"kry_id":"4","kry_nm":"Ani","jab_nm":"-"})"),
        baris(R"({"kry_id":"","kry_nm":"Tanpa Id","jab_nm":"DRAFTER"})"),
        baris(R"({"kry_id":5,"kry_nm":"<b>Budi</b>","jab_nm":null,"kry_jbt":"Kasir"})"),
        baris(R"({"kry_id":"6","kry_nm":"Citra"})"),
    };
}

QStringList nama(const QList<KaryawanPeran> &d)
{
    QStringList n;
    for (const KaryawanPeran &k : d)
        n.append(k.nama);
    return n;
}

} // namespace

class AturPeranTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The heading's date is read on the office's clock.
        qputenv("TZ", "Asia/Jakarta");
        tzset();
    }

    void jabatanDanKaryawanDariBaris()
    {
        const QList<JabatanKavera> j = jabatanDari(barisContoh());
        // "-" and empty titles skipped; "jab_nm" blank falls back to "kry_jbt"; normal form; counted
        // in the order first seen (the row without an id still holds its title).
        const QList<JabatanKavera> harap = {{QStringLiteral("KASIR"), 2},
                                            {QStringLiteral("IT"), 1},
                                            {QStringLiteral("ESTIMATOR"), 1},
                                            {QStringLiteral("DRAFTER"), 1}};
        QCOMPARE(j, harap);

        const QList<KaryawanPeran> k = karyawanDari(barisContoh());
        // the row without an id is left out; sorted on the lower-cased names; names trimmed
        QCOMPARE(nama(k), (QStringList{"<b>Budi</b>", "Ani", "Citra", "Rina", "Tono", "yoga"}));
        QCOMPARE(k[0].id, QStringLiteral("5"));
        QCOMPARE(k[0].jabatan, QStringLiteral("KASIR"));
        QCOMPARE(k[2].jabatan, QString());
        QCOMPARE(k[5].kunciCari, QStringLiteral("yoga it"));
    }

    void saringKaryawan_data()
    {
        QTest::addColumn<QString>("cari");
        QTest::addColumn<QStringList>("harap");
        QTest::newRow("kosong: semua") << "  " << QStringList{"<b>Budi</b>", "Ani", "Citra", "Rina", "Tono", "yoga"};
        QTest::newRow("bagian jabatan") << "kasir" << QStringList{"<b>Budi</b>", "Rina"};
        QTest::newRow("huruf besar dan spasi") << " RIN " << QStringList{"Rina"};
        QTest::newRow("nama lalu jabatan") << "tono estim" << QStringList{"Tono"};
        QTest::newRow("markup sebagai teks") << "<b>" << QStringList{"<b>Budi</b>"};
        QTest::newRow("tidak ada") << "zzz" << QStringList{};
    }
    void saringKaryawan()
    {
        QFETCH(QString, cari);
        QFETCH(QStringList, harap);
        const QList<KaryawanPeran> k = karyawanDari(barisContoh());
        QStringList dapat;
        for (int i : saring(k, cari))
            dapat.append(k[i].nama);
        QCOMPARE(dapat, harap);
    }

    void barisJudul_data()
    {
        QTest::addColumn<QString>("diubah");
        QTest::addColumn<QString>("oleh");
        QTest::addColumn<QString>("harap");
        const QString awal = QStringLiteral("Berlaku untuk semua perangkat KRS  ·  ");
        QTest::newRow("bawaan") << ""
                                << "" << awal + "masih memakai pengaturan bawaan";
        QTest::newRow("bukan tanggal") << "kemarin"
                                       << "ani" << awal + "masih memakai pengaturan bawaan";
        // 22:30 UTC on the 4th is 05:30 WIB on the 5th.
        QTest::newRow("UTC jadi lokal") << "2026-03-04T22:30:00Z"
                                        << "Yoga Pratama" << awal + "terakhir diubah 5/3/2026 oleh Yoga Pratama";
        QTest::newRow("dengan offset") << "2026-03-05T05:30:00+07:00"
                                       << "" << awal + "terakhir diubah 5/3/2026";
        QTest::newRow("tanpa zona: apa adanya") << "2026-12-31 23:59:00"
                                                << "" << awal + "terakhir diubah 31/12/2026";
    }
    void barisJudul()
    {
        QFETCH(QString, diubah);
        QFETCH(QString, oleh);
        QFETCH(QString, harap);
        PengaturanPeran d = PengaturanPeran::bawaan();
        d.diubah = diubah;
        d.oleh = oleh;
        QCOMPARE(atur_peran::barisJudul(d, QStringLiteral("KRS")), harap);
    }

    // Moving a title takes it from the role that held it; restoring a role puts its titles back
    // without touching the other roles, and the first role in order then wins the title.
    void pindahDanKembalikanJabatan()
    {
        const PengaturanPeran awal = PengaturanPeran::bawaan();
        QCOMPARE(ringkasPeran(awal.untuk(Peran::kasir)), QStringLiteral("3 jabatan · 7 halaman"));
        const PengaturanPeran pindah = tambahJabatan(awal, Peran::admKpr, QStringLiteral("KASIR"));
        QCOMPARE(pindah.untuk(Peran::kasir).jabatan, (QStringList{"KEPALA KASIR", "STAFF FINANCE"}));
        QCOMPARE(pindah.untuk(Peran::admKpr).jabatan, (QStringList{"ADM KPR", "ADMIN KPR", "KASIR"}));
        QCOMPARE(ringkasPeran(pindah.untuk(Peran::kasir)), QStringLiteral("2 jabatan · 7 halaman"));
        QCOMPARE(pindah.peranDari(QStringLiteral("KASIR")), Peran::admKpr);

        const PengaturanPeran balik = kembalikanBawaan(pindah, Peran::kasir);
        QCOMPARE(balik.untuk(Peran::kasir), awal.untuk(Peran::kasir));
        QVERIFY(balik.untuk(Peran::admKpr).jabatan.contains(QStringLiteral("KASIR")));
        QCOMPARE(balik.peranDari(QStringLiteral("KASIR")), Peran::kasir);
        QCOMPARE(ringkasPeran(awal.untuk(Peran::umum)), QStringLiteral("Jabatan lain yang tidak terdaftar"));
    }

    void saklarMenu()
    {
        const QList<Hal> menu = PengaturanPeran::bawaan().untuk(Peran::kasir).menu;
        // switched on: placed in the menu order; switched off: gone; beranda always stays
        const QList<Hal> nyala = menuDengan(menu, Hal::kontrak, true);
        QCOMPARE(nyala.indexOf(Hal::kontrak), 3);
        QCOMPARE(nyala.first(), Hal::beranda);
        const QList<Hal> mati = menuDengan(nyala, Hal::bayar, false);
        QVERIFY(!mati.contains(Hal::bayar));
        QVERIFY(menuDengan(mati, Hal::beranda, false).contains(Hal::beranda));
        QCOMPARE(ringkasPeran(PengaturanPeran::bawaan().untuk(Peran::kasir).ubah({.menu = mati})),
                 QStringLiteral("3 jabatan · 7 halaman"));
    }

    void pilihanDanJabatanUmum()
    {
        const QList<JabatanKavera> kavera = jabatanDari(barisContoh());
        const PengaturanPeran d = PengaturanPeran::bawaan();
        // kasir holds KASIR as written; the others sorted by title, with the role they give now
        const QList<PilihanJabatan> p = pilihanJabatan(d, Peran::kasir, kavera);
        QCOMPARE(p.size(), 3);
        QCOMPARE(p[0].jabatan.jabatan, QStringLiteral("DRAFTER"));
        QCOMPARE(p[1].jabatan.jabatan, QStringLiteral("ESTIMATOR"));
        QCOMPARE(p[2].jabatan.jabatan, QStringLiteral("IT"));
        QCOMPARE(p[2].sekarang, Peran::lengkap);
        const QList<JabatanKavera> umum = jabatanUmum(d, kavera);
        QCOMPARE(umum, (QList<JabatanKavera>{{QStringLiteral("ESTIMATOR"), 1}, {QStringLiteral("DRAFTER"), 1}}));
        QVERIFY(jabatanUmum(tambahJabatan(tambahJabatan(d, Peran::legal, QStringLiteral("ESTIMATOR")), Peran::legal,
                                          QStringLiteral("DRAFTER")),
                            kavera)
                    .isEmpty());
    }

    void peranTambahan()
    {
        const PengaturanPeran d = PengaturanPeran::bawaan();
        // the title's own role and umum are never offered
        QVERIFY(!pilihanTambahan(d, QStringLiteral("IT")).contains(Peran::lengkap));
        QVERIFY(!pilihanTambahan(d, QStringLiteral("KASIR")).contains(Peran::kasir));
        QVERIFY(!pilihanTambahan(d, QStringLiteral("KASIR")).contains(Peran::umum));

        KaryawanPeran rina{QStringLiteral("1001"), QStringLiteral("KASIR"), QStringLiteral("Rina"), {}};
        // ticked in any order: stored in role order, without the title's own role
        PeranTambahan t = hasilTambahan(d, rina, {Peran::legal, Peran::kasir, Peran::admKpr});
        QCOMPARE(t.peran, (QList<Peran>{Peran::admKpr, Peran::legal}));
        // only the own role ticked: nothing left, so the entry goes
        const PengaturanPeran dengan = d.aturTambahan(t);
        QCOMPARE(dengan.tambahan.size(), 1);
        QVERIFY(dengan.aturTambahan(hasilTambahan(dengan, rina, {Peran::kasir})).tambahan.isEmpty());

        // an entry being changed shows the employee's title now, not the one stored with it
        PeranTambahan lama{QStringLiteral("1001"), QStringLiteral("Rina"), QStringLiteral("MARKETING"), {Peran::kasir}};
        QCOMPARE(orangUntuk(lama, {rina}).jabatan, QStringLiteral("KASIR"));
        QCOMPARE(orangUntuk(lama, {}).jabatan, QStringLiteral("MARKETING"));

        // rows sorted by name, case counts
        PengaturanPeran urut = d.aturTambahan({QStringLiteral("2"), QStringLiteral("budi"), {}, {Peran::legal}})
                                   .aturTambahan({QStringLiteral("3"), QStringLiteral("Zaki"), {}, {Peran::legal}})
                                   .aturTambahan({QStringLiteral("4"), QStringLiteral("Ani"), {}, {Peran::legal}});
        QStringList n;
        for (const PeranTambahan &e : tambahanUrut(urut))
            n.append(e.nama);
        QCOMPARE(n, (QStringList{"Ani", "Zaki", "budi"}));
    }

    void periksaSebelumSimpan()
    {
        PengaturanPeran dasar = PengaturanPeran::bawaan();
        dasar.diubah = QStringLiteral("2026-03-01T01:00:00Z");
        PengaturanPeran server = dasar;
        QVERIFY(!sudahDiubah(dasar, server));
        server.diubah = QStringLiteral("2026-03-02T01:00:00Z");
        server.oleh = QStringLiteral("Nanda Kusuma");
        QCOMPARE(sudahDiubah(dasar, server), std::optional<QString>(QStringLiteral(
                                                 "Pengaturan peran sudah diubah oleh Nanda Kusuma. Muat ulang dulu.")));
        server.oleh.clear();
        QCOMPARE(sudahDiubah(dasar, server),
                 std::optional<QString>(QStringLiteral("Pengaturan peran sudah diubah. Muat ulang dulu.")));

        // The receipt patterns saved meanwhile by their own page are kept.
        server = server.aturKwt(QStringLiteral("17"), AturKwt{QStringLiteral("{NO}/X"), 4, {}});
        const PengaturanPeran salinan = dasar.ganti(dasar.untuk(Peran::kasir).ubah({.label = QStringLiteral("Kasa")}));
        const PengaturanPeran dok = dokumenSimpan(salinan, server);
        QCOMPARE(dok.kwtUntuk(QStringLiteral("17"))->pola, QStringLiteral("{NO}/X"));
        QCOMPARE(dok.untuk(Peran::kasir).label, QStringLiteral("Kasa"));
    }
};

QTEST_GUILESS_MAIN(AturPeranTest)
#include "atur_peran_test.moc"
