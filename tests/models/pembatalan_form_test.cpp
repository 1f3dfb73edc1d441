/*
 * Checks the logic behind the form that cancels a sale: which problem is reported first, when a
 * proposed number may replace the typed one, how much is forfeited and refunded, how candidates
 * are searched and listed, and the texts around saving. The helpers at the top build candidates
 * and a filled-in form, and the tests then change just the part they study. Tests about loaded
 * data start from JSON text instead, so the row readers are exercised together with the form
 * functions. Expected texts are compared whole, so a change of wording, spacing or number format
 * fails here.
 */
#include "models/pembatalan_form.h"

#include "json_uji.h"

#include <QTest>

#include <limits>

#include "utils/format.h"

using namespace lotwise;
using lotwise::uji::objek;

namespace {

// The top of the qint64 range, where one more rupiah would overflow a plain addition.
constexpr qint64 kMaks = std::numeric_limits<qint64>::max();

// Both ids are derived from the number: "KTR/01" gives bookId "KTR/01-b" and, for kind "K",
// arkonId "KTR/01-k". A booking keeps an empty arkonId. Block and type are fixed at "A-1" and
// "36/72", and the expected search and confirmation texts below rely on those values.
CalonBatal calon(const QString &jenis, const QString &nomor, std::optional<QDate> tanggal, const QString &konsumen,
                 const QString &cluster = {}, const QString &caraBayar = {})
{
    CalonBatal c;
    c.jenis = jenis;
    c.bookId = nomor + QStringLiteral("-b");
    c.arkonId = jenis == u"K" ? nomor + QStringLiteral("-k") : QString();
    c.nomor = nomor;
    // Without a date the field stays unset, which is what the sorting and second-line checks need
    // from an undated candidate.
    if (tanggal)
        c.tanggal = QDateTime(*tanggal, QTime(0, 0));
    c.konsumen = konsumen;
    c.blok = QStringLiteral("A-1");
    c.cluster = cluster;
    c.tipe = QStringLiteral("36/72");
    c.caraBayar = caraBayar;
    return c;
}

// Keeps the order of the list, so one comparison checks both what a filter lets through and how it
// sorts.
QStringList nomor(const QList<CalonBatal> &d)
{
    QStringList h;
    for (const CalonBatal &c : d)
        h.append(c.nomor);
    return h;
}

// Fills the candidate, funds, number, category and reason, and leaves both deductions for the
// caller to set. The funds fix the limits that masalah() works against: 10.000.000 for the
// deduction and 1.000.000 for the deposit deduction.
IsianPembatalan lengkap()
{
    IsianPembatalan i;
    i.adaCalon = true;
    DanaBatal d;
    d.diterima = 10'000'000;
    d.titipan = 1'000'000;
    i.dana = d;
    i.nomor = QStringLiteral("BTL/01");
    i.kategori = QStringLiteral("Mengundurkan Diri");
    i.keterangan = QStringLiteral("pindah kota");
    return i;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data is not a test itself: it fills
// the table from which the slot of the same base name is run once per row.
class PembatalanFormTest : public QObject {
    Q_OBJECT

private slots:
    // The first problem in its order, each with its exact text; a deduction equal to its maximum
    // passes, one rupiah more does not; dots or none, any non-digit is ignored.
    void masalah_data()
    {
        // The number of the first problem in the form. Row 2, for example, has a blank number and
        // also problems 3 to 6, while row 7 has none.
        QTest::addColumn<int>("langkah");
        QTest::addColumn<QString>("pesan");
        QTest::newRow("tanpa calon") << 0 << "Pilih booking atau kontrak yang dibatalkan.";
        QTest::newRow("dana memuat") << 1 << "Memuat dana yang sudah diterima…";
        QTest::newRow("nomor kosong") << 2 << "Isi nomor pembatalan.";
        QTest::newRow("tanpa kategori") << 3 << "Pilih kategori pembatalan.";
        QTest::newRow("keterangan kosong") << 4 << "Isi keterangan (alasan pembatalan).";
        QTest::newRow("potongan lebih") << 5 << "Potongan melebihi dana yang diterima.";
        QTest::newRow("potongan titipan lebih") << 6 << "Potongan titipan melebihi titipan yang diterima.";
        QTest::newRow("tanpa masalah") << 7 << "";
    }
    void masalah()
    {
        QFETCH(int, langkah);
        QFETCH(QString, pesan);
        // Every later problem is present too, so that only the order decides.
        IsianPembatalan i = lengkap();
        // Both deductions start one rupiah over their limits, so problems 5 and 6 are present
        // unless a later step removes them.
        i.potongan = QStringLiteral("Rp 10.000.001");
        i.potonganTitipan = QStringLiteral("1000001");
        // Spaces and a line break alone must count as an empty reason. The tests use <= so that
        // the problems pile up: at step 2 the reason, the category and the number are all bad at
        // once.
        if (langkah <= 4)
            i.keterangan = QStringLiteral("  \n ");
        if (langkah <= 3)
            i.kategori.reset();
        if (langkah <= 2)
            i.nomor = QStringLiteral("   ");
        // Absent funds mean they are still loading. This has to be reported before the deductions,
        // since there is no limit yet to measure them against.
        if (langkah <= 1)
            i.dana.reset();
        if (langkah == 0)
            i.adaCalon = false;
        // Exactly the limit clears the first deduction and leaves the deposit deduction, at
        // 1000001, as the sole problem.
        if (langkah == 6)
            i.potongan = QStringLiteral("10.000.000");
        // Both deductions sit exactly on their limits, one written without dots and one with them.
        if (langkah == 7) {
            i.potongan = QStringLiteral("10000000");
            i.potonganTitipan = QStringLiteral("1.000.000");
        }
        // A form without problems may return no value; it then compares equal to the empty text of
        // the last row.
        QCOMPARE(masalahPembatalan(i).value_or(QString()), pesan);
    }

    // A proposal takes the field only while it is empty or still holds the last proposal; before
    // the post it is asked for again only while the field still holds it.
    void nomorUsulan_data()
    {
        QTest::addColumn<QString>("isian");
        QTest::addColumn<QString>("terakhir");
        QTest::addColumn<bool>("ikut");
        QTest::addColumn<bool>("ulang");
        // Nothing typed and nothing proposed yet: the field equals the last proposal, so both
        // answers are yes.
        QTest::newRow("kosong") << ""
                                << "" << true << true;
        // A blank field accepts a new proposal, but it no longer holds "BTL/01", so the number is
        // not asked for again before the post.
        QTest::newRow("spasi") << "  "
                               << "BTL/01" << true << false;
        // Spaces around the proposal do not make it a typed number.
        QTest::newRow("usulan") << " BTL/01 "
                                << "BTL/01" << true << true;
        // A number the user typed is kept, whether or not a proposal came before it.
        QTest::newRow("diketik") << "BTL/99"
                                 << "BTL/01" << false << false;
        QTest::newRow("diketik tanpa usulan") << "BTL/99"
                                              << "" << false << false;
    }
    void nomorUsulan()
    {
        QFETCH(QString, isian);
        QFETCH(QString, terakhir);
        QFETCH(bool, ikut);
        QFETCH(bool, ulang);
        // The two functions get the same pair but answer different questions; the "spasi" row is
        // where their answers part.
        QCOMPARE(nomorIkutUsulan(isian, terakhir), ikut);
        QCOMPARE(nomorDiambilUlang(isian, terakhir), ulang);
    }

    // The figures never wrap: deductions near the largest amount hold the forfeited sum at the
    // end of qint64 and the refund at 0; the share of a huge deduction is still its share.
    void angka_data()
    {
        QTest::addColumn<qint64>("diterima");
        QTest::addColumn<qint64>("titipan");
        QTest::addColumn<qint64>("a");
        QTest::addColumn<qint64>("b");
        QTest::addColumn<qint64>("hangus");
        QTest::addColumn<qint64>("kembali");
        // Here a is taken from the funds and b from the deposits. Forfeited is a + b = 2.500.000,
        // and refunded is 10.000.000 + 1.000.000 − 2.500.000 = 8.500.000.
        QTest::newRow("biasa") << qint64(10'000'000) << qint64(1'000'000) << qint64(2'500'000) << qint64(0)
                               << qint64(2'500'000) << qint64(8'500'000);
        // The refund would be 100 − 500 = −400 and is held at 0, while the forfeited sum still
        // shows the full 500.
        QTest::newRow("lebih dari dana") << qint64(100) << qint64(0) << qint64(500) << qint64(0) << qint64(500)
                                         << qint64(0);
        QTest::newRow("potongan terbesar") << qint64(100) << qint64(50) << kMaks << kMaks << kMaks << qint64(0);
        // The true refund (2 × max − 1) lies beyond qint64: it is held at the end.
        QTest::newRow("dana terbesar") << kMaks << kMaks << qint64(1) << qint64(0) << qint64(1) << kMaks;
        // Everything is deducted, so the refund is 0 even though the forfeited sum is held at
        // kMaks. Taking that held sum from the true total of 2 × kMaks would wrongly leave kMaks.
        QTest::newRow("dana terbesar habis") << kMaks << kMaks << kMaks << kMaks << kMaks << qint64(0);
    }
    void angka()
    {
        QFETCH(qint64, diterima);
        QFETCH(qint64, titipan);
        QFETCH(qint64, a);
        QFETCH(qint64, b);
        QFETCH(qint64, hangus);
        QFETCH(qint64, kembali);
        DanaBatal d;
        d.diterima = diterima;
        d.titipan = titipan;
        const AngkaBatal h = angkaBatal(d, a, b);
        QCOMPARE(h.hangus, hangus);
        QCOMPARE(h.kembali, kembali);
    }

    // The note gives the base and, in brackets, the deduction's share of it, with a decimal comma
    // and at most two decimals: 1 of 3 is 33,33%. The share is left out when the deduction is 0,
    // and also when the base is 0, where it could not be divided.
    void bagian()
    {
        QCOMPARE(catatanPotongan(10'000'000, 2'500'000), QStringLiteral("Dari Rp 10.000.000 (25%)"));
        QCOMPARE(catatanPotongan(3, 1), QStringLiteral("Dari Rp 3 (33,33%)"));
        QCOMPARE(catatanPotongan(10'000'000, 0), QStringLiteral("Dari Rp 10.000.000"));
        QCOMPARE(catatanPotongan(0, 5), QStringLiteral("Dari Rp 0"));
        // d × 100 would not fit in qint64.
        QCOMPARE(catatanPotongan(kMaks, kMaks), QStringLiteral("Dari ") + rupiah(kMaks) + QStringLiteral(" (100%)"));
        // kMaks is odd, so its integer half is a hair below 50%. The expected text therefore needs
        // rounding; cutting off after two decimals would give 49,99.
        QCOMPARE(catatanPotongan(kMaks, kMaks / 2), QStringLiteral("Dari ") + rupiah(kMaks) + QStringLiteral(" (50%)"));
    }

    // No value means no error. The limit itself passes, one rupiah more names the limit in the
    // message, and an empty field counts as 0, so it passes even against a limit of 0.
    void galat()
    {
        QCOMPARE(galatPotongan(QStringLiteral("10.000.000"), 10'000'000), std::nullopt);
        QCOMPARE(galatPotongan(QStringLiteral("10.000.001"), 10'000'000),
                 std::optional<QString>(QStringLiteral("Melebihi Rp 10.000.000")));
        QCOMPARE(galatPotongan(QString(), 0), std::nullopt);
        QCOMPARE(galatPotongan(QStringLiteral("1"), 0), std::optional<QString>(QStringLiteral("Melebihi Rp 0")));
    }

    // Kind filter, every word in the search text (a cluster alone matches), newest first and
    // undated candidates last with no date in their second line.
    void saring()
    {
        // The list is deliberately out of date order, and one undated candidate sits in the
        // middle, so an unsorted result cannot pass.
        const QList<CalonBatal> d{
            calon(QStringLiteral("B"), QStringLiteral("BK/01"), QDate(2026, 2, 1), QStringLiteral("Dewi"),
                  QStringLiteral("MELATI"), QStringLiteral("KPR")),
            calon(QStringLiteral("K"), QStringLiteral("KTR/01"), QDate(2026, 1, 5), QStringLiteral("Irfan"),
                  QStringLiteral("ANGGREK")),
            calon(QStringLiteral("K"), QStringLiteral("KTR/02"), std::nullopt, QStringLiteral("Siti"),
                  QStringLiteral("ANGGREK"), QStringLiteral("CASH")),
            calon(QStringLiteral("K"), QStringLiteral("KTR/03"), QDate(2026, 3, 1), QStringLiteral("Budi"),
                  QStringLiteral("MAWAR")),
            calon(QStringLiteral("B"), QStringLiteral("BK/02"), std::nullopt, QStringLiteral("Andi")),
        };
        QCOMPARE(nomor(saringCalon(d, QString(), QStringLiteral("K"))), (QStringList{"KTR/03", "KTR/01", "KTR/02"}));
        // The three dated candidates must run from March back to January. The two undated ones are
        // merely counted, which leaves their order among themselves open.
        QCOMPARE(nomor(saringCalon(d, QString(), QString())).mid(0, 3), (QStringList{"KTR/03", "BK/01", "KTR/01"}));
        QCOMPARE(nomor(saringCalon(d, QString(), QString())).mid(3).size(), 2);
        // The search ignores case and outer spaces: "  anggrek " finds the cluster "ANGGREK".
        QCOMPARE(nomor(saringCalon(d, QStringLiteral("  anggrek "), QString())), (QStringList{"KTR/01", "KTR/02"}));
        // Words may come from different fields and in another order than in the search text, where
        // "siti" stands before "cash".
        QCOMPARE(nomor(saringCalon(d, QStringLiteral("cash siti"), QStringLiteral("K"))), QStringList{"KTR/02"});
        // Text and kind must both match: the candidates in ANGGREK are contracts, so asking for
        // bookings gives an empty list.
        QCOMPARE(nomor(saringCalon(d, QStringLiteral("anggrek"), QStringLiteral("B"))), QStringList());
        // The search text is lower case, in the order number, customer, block, cluster, type,
        // payment, joined by single spaces.
        QCOMPARE(teksCariCalon(d.at(0)), QStringLiteral("bk/01 dewi a-1 melati 36/72 kpr"));

        QCOMPARE(barisUtamaCalon(d.at(1)), QStringLiteral("Irfan  ·  A-1"));
        QCOMPARE(barisKeduaCalon(d.at(1)), QStringLiteral("Kontrak KTR/01 · 05/01/2026"));
        // A missing date drops its part of the line altogether, as does a missing payment method
        // in the line before.
        QCOMPARE(barisKeduaCalon(d.at(2)), QStringLiteral("Kontrak KTR/02 · CASH"));
        QCOMPARE(barisKeduaCalon(d.at(0)), QStringLiteral("Booking BK/01 · 01/02/2026 · KPR"));
    }

    // A date Kavera holds as "0000-00-00" (or any year outside 1 to 9999) shows "-", never as
    // the calendar's "30/11/-0002".
    void calonTanggalTakTerbaca_data()
    {
        // The rows are JSON written with single quotes, which avoids escaping in C++ strings.
        QTest::addColumn<QByteArray>("baris");
        QTest::addColumn<QString>("harap");
        QTest::newRow("nol") << QByteArray("{'arkon_no':'KTR/09','arkon_tgl':'0000-00-00'}") << "Kontrak KTR/09 · -";
        QTest::newRow("nol dengan jam") << QByteArray("{'arkon_no':'KTR/09','arkon_tgl':'0000-00-00 00:00:00'}")
                                        << "Kontrak KTR/09 · -";
        QTest::newRow("setelah 9999") << QByteArray("{'arkon_no':'KTR/09','arkon_tgl':'10000-01-01'}")
                                      << "Kontrak KTR/09 · -";
        QTest::newRow("terbaca") << QByteArray("{'arkon_no':'KTR/09','arkon_tgl':'2025-01-09'}")
                                 << "Kontrak KTR/09 · 09/01/2025";
    }
    void calonTanggalTakTerbaca()
    {
        QFETCH(QByteArray, baris);
        QFETCH(QString, harap);
        // Goes through the row reader rather than calon(), because the point is what becomes of
        // the stored date text. A date that is present but unusable shows "-", unlike a missing
        // one, which leaves no trace in the line.
        QCOMPARE(barisKeduaCalon(CalonBatal::kontrak(Baris::dari(objek(baris.constData())))), harap);
    }

    // The choices are the loaded categories, plus the current one at the end when the list lacks
    // it. An old cancellation thus keeps its category "Lama" selectable, even with an empty list,
    // and a category already in the list is not doubled.
    void kategori()
    {
        const QStringList dimuat{QStringLiteral("Mengundurkan Diri"), QStringLiteral("Ganti Unit")};
        QCOMPARE(pilihanKategori(dimuat, std::nullopt), dimuat);
        QCOMPARE(pilihanKategori(dimuat, QStringLiteral("Ganti Unit")), dimuat);
        QCOMPARE(pilihanKategori(dimuat, QStringLiteral("Lama")), dimuat + QStringList{QStringLiteral("Lama")});
        QCOMPARE(pilihanKategori({}, QStringLiteral("Lama")), QStringList{QStringLiteral("Lama")});
    }

    // The funds of a detail: received is the total paid less the deposits, 0 when the deposits
    // exceed it. An edited cancellation fills the form from its row.
    void dana()
    {
        // 4.000.000 paid less 5.000.000 in deposits would be −1.000.000, so received becomes 0.
        // total() then adds the two parts, 0 + 5.000.000, and ends above the paid total in the
        // row.
        const DanaBatal d = DanaBatal::dariDetail(DetailBatal::fromJson(
            objek("{'nom_total_terima_konsumen':'4000000','nom_titipan_diterima':'5000000','nom_bfee_diterima':"
                  "'1000000','nom_angsuran_diterima':'0','nom_penjualan':'350000000'}")));
        QCOMPARE(d.diterima, 0);
        QCOMPARE(d.titipan, 5'000'000);
        QCOMPARE(d.bookingFee, 1'000'000);
        QCOMPARE(d.angsuran, 0);
        QCOMPARE(d.nilaiPenjualan, 350'000'000);
        QCOMPARE(d.total(), 5'000'000);

        const PembatalanPenjualan p = PembatalanPenjualan::fromJson(
            objek("{'uc_id':'9','uc_no':' BTL/07 ','uc_tgl':'2026-02-03 10:00:00','uc_ket':'Ganti Unit',"
                  "'keterangan':' pindah ','uc_nominal':'10000000','uc_nom_pot':'2500000','uc_nominal_ttp':"
                  "'1000000','uc_nom_pot_ttp':'0','nom_bfee_diterima':'1000000','nom_angsuran_diterima':'9000000',"
                  "'nom_penjualan':'300000000'}"));
        // A stored cancellation keeps funds and deposits apart, so nothing is subtracted here:
        // received stays 10.000.000 beside deposits of 1.000.000.
        const DanaBatal dp = DanaBatal::dariPembatalan(p);
        QCOMPARE(dp.diterima, 10'000'000);
        QCOMPARE(dp.titipan, 1'000'000);
        QCOMPARE(dp.angsuran, 9'000'000);
        // The date passed in is a fallback; the row has its own date, which wins and loses its
        // time of day.
        const IsianAwalBatal a = isianDariPembatalan(p, QDate(2026, 5, 5));
        QCOMPARE(a.tanggal, QDate(2026, 2, 3));
        QCOMPARE(a.nomor, QStringLiteral("BTL/07"));
        QCOMPARE(a.keterangan, QStringLiteral("pindah"));
        QCOMPARE(a.kategori, std::optional<QString>(QStringLiteral("Ganti Unit")));
        // Deductions return as the text a user would type, with dots. A deduction of 0 becomes an
        // empty field, not "0".
        QCOMPARE(a.potongan, QStringLiteral("2.500.000"));
        QCOMPARE(a.potonganTitipan, QString());
        const IsianAwalBatal kosong =
            isianDariPembatalan(PembatalanPenjualan::fromJson(objek("{}")), QDate(2026, 5, 5));
        QCOMPARE(kosong.tanggal, QDate(2026, 5, 5));
        QCOMPARE(kosong.kategori, std::nullopt);
    }

    // The confirmation adds funds and deposits on both sides: 10.000.000 + 1.000.000 received,
    // 2.500.000 + 500.000 deducted, which leaves 8.000.000. When an existing cancellation is
    // edited, the title no longer depends on the kind, and the closing sentence speaks of an
    // update.
    void teks()
    {
        const CalonBatal k =
            calon(QStringLiteral("K"), QStringLiteral("KTR/01"), QDate(2026, 1, 5), QStringLiteral("Irfan"));
        const CalonBatal b = calon(QStringLiteral("B"), QStringLiteral("BK/01"), std::nullopt, QStringLiteral("Dewi"));
        DanaBatal d;
        d.diterima = 10'000'000;
        d.titipan = 1'000'000;
        QCOMPARE(judulKonfirmasiBatal(false, k), QStringLiteral("Batalkan kontrak ini?"));
        QCOMPARE(judulKonfirmasiBatal(false, b), QStringLiteral("Batalkan booking ini?"));
        QCOMPARE(judulKonfirmasiBatal(true, k), QStringLiteral("Simpan perubahan pembatalan?"));
        QCOMPARE(teksKonfirmasiBatal(false, k, d, 2'500'000, 500'000),
                 QStringLiteral("Kontrak KTR/01 — Irfan (A-1).\n\nDana diterima Rp 11.000.000, potongan Rp 3.000.000, "
                                "dikembalikan ke konsumen Rp 8.000.000.\n\nPenjualan ini akan tercatat BATAL di Kavera "
                                "dan tidak bisa dibatalkan dari aplikasi."));
        QCOMPARE(
            teksKonfirmasiBatal(true, b, d, 0, 0),
            QStringLiteral("Booking BK/01 — Dewi (A-1).\n\nDana diterima Rp 11.000.000, potongan Rp 0, "
                           "dikembalikan ke konsumen Rp 11.000.000.\n\nData pembatalan di Kavera akan diperbarui."));
        QCOMPARE(detailAktivitasBatal(QStringLiteral("BTL/01"), k),
                 QStringLiteral("BTL/01 · Kontrak KTR/01 · Irfan (A-1)"));
        // For a new cancellation the message passed in is shown; for an edit a fixed text takes
        // its place.
        QCOMPARE(pesanSnackBatal(false, QStringLiteral("BTL/01"), QStringLiteral("Data tersimpan")),
                 QStringLiteral("BTL/01 — Data tersimpan"));
        QCOMPARE(pesanSnackBatal(true, QStringLiteral("BTL/01"), QStringLiteral("Data tersimpan")),
                 QStringLiteral("BTL/01 — pembatalan diperbarui"));
    }
};

// Runs the tests on a QCoreApplication, so no display is needed. The .moc include below is
// required because the Q_OBJECT class is defined in a .cpp; without it the meta-object code would
// be missing at link time.
QTEST_GUILESS_MAIN(PembatalanFormTest)
#include "pembatalan_form_test.moc"
