/*
 * Checks the path of a payment edit: the server's answer and the matching list row become a
 * summary, the summary carries the reasons that block an edit or a deletion, and the user's input
 * on top of it becomes the record to save. Small helpers build each stage from JSON or from two
 * fields, so a stage can be tested without the ones before it. The date used as today is passed
 * in, which keeps the results independent of the clock.
 */
#include "models/ubah_bayar.h"

#include "json_uji.h"

#include <QTest>

using namespace lotwise;
using lotwise::uji::j;
using lotwise::uji::objek;

namespace {

EditPembayaran edit(const char *teks)
{
    return EditPembayaran::dariJson(Baris::dari(objek(j(teks))));
}

PembayaranKonsumen barisDaftar(const char *teks)
{
    return PembayaranKonsumen(Baris::dari(objek(j(teks))));
}

// Sets just the two fields that decide whether giro is used; the others keep their defaults.
RingkasTransaksi ringkas(const QString &metode, const QString &giro)
{
    RingkasTransaksi r;
    r.metode = metode;
    r.giro = giro;
    return r;
}

} // namespace

class UbahBayarTest : public QObject {
    Q_OBJECT

private slots:
    // The summary of an edit answer: its fields, the paid terms only, the amounts in whole
    // rupiah, and the list row standing in for a missing customer or date.
    void ringkasan()
    {
        // The empty cus_nm and cinv_byr_tgl count as missing, so both are taken from the list row.
        // The three terms cover an amount with separators and a fraction, an unpaid term, and a
        // term without name or number.
        const EditPembayaran e =
            edit("{'data':{'cinv_byr_id':'86012','cinv_byr_no':'BM/1','cus_nm':'','metode_bayar':'Transfer',"
                 "'cinv_byr_tgl':'','cinv_byr_ket':'Uang Muka','kui_no':'KW/7','cinv_byr_giro':'',"
                 "'termin_edit':[{'link_nama':'Uang Muka','termin':'1','nom_bayar':'1,250,000.99'},"
                 "{'link_nama':'Angsuran','termin':'2','nom_bayar':'0'},{'nom_bayar':'500000'}]},"
                 "'editable':{'allow_edit':true}}");
        const RingkasTransaksi r = ringkasPembayaran(
            e, barisDaftar("{'cus_nm':'Taufik Ismail','cinv_byr_tgl':'2026-03-15'}"), QDate(2026, 12, 31));
        QCOMPARE(r.nomor, QStringLiteral("BM/1"));
        QCOMPARE(r.konsumen, QStringLiteral("Taufik Ismail"));
        QCOMPARE(r.metode, QStringLiteral("Transfer"));
        QCOMPARE(r.tanggal, QDate(2026, 3, 15));
        QCOMPARE(r.keterangan, QStringLiteral("Uang Muka"));
        QCOMPARE(r.kuitansi, QStringLiteral("KW/7"));
        // "1,250,000.99" is cut to 1250000, not rounded up, and the term with 0 is dropped.
        // Missing names get placeholder words, giving "Termin · termin". The extra parentheses
        // keep the commas inside the braces from splitting the macro's arguments.
        QCOMPARE(r.rincian, (QList<RincianTransaksi>{{QStringLiteral("Uang Muka · termin 1"), 1250000},
                                                     {QStringLiteral("Termin · termin"), 500000}}));
        QCOMPARE(r.total(), qint64(1750000));
        QVERIFY(!r.alasanUbah);
        QVERIFY(!r.alasanHapus);
        // Neither date: today.
        QCOMPARE(ringkasPembayaran(e, barisDaftar("{}"), QDate(2026, 12, 31)).tanggal, QDate(2026, 12, 31));
    }

    // Which reason refuses what: Kavera's refusal both, the application's own only the edit.
    void alasan_data()
    {
        QTest::addColumn<QByteArray>("jawaban");
        QTest::addColumn<QString>("ubah");
        QTest::addColumn<QString>("hapus");
        // Puts one paid term without a fine between two pieces of JSON, so the outcome of a row
        // depends on those pieces alone. The first piece must open the data object and the second
        // must close it.
        const auto termin = [](const char *awal, const char *akhir) {
            const QByteArray teks = QByteArray(awal) + "'termin_edit':[{'nom_bayar':'100','denda':'0'}]" + akhir;
            return j(teks.constData());
        };
        QTest::newRow("kavera menolak") << termin("{'data':{",
                                                  "},'editable':{'allow_edit':false,'err_msg':'Sudah diposting.'}}")
                                        << QStringLiteral("Sudah diposting.") << QStringLiteral("Sudah diposting.");
        QTest::newRow("kavera menolak tanpa pesan")
            << termin("{'data':{", "},'editable':{'allow_edit':false}}")
            << QStringLiteral("Kavera tidak mengizinkan pembayaran ini diubah.")
            << QStringLiteral("Kavera tidak mengizinkan pembayaran ini diubah.");
        // A term of 0 does not count as a paid term, so there is nothing to edit, but the payment
        // can still be deleted.
        QTest::newRow("tanpa termin") << j("{'data':{'termin_edit':[{'nom_bayar':'0'}]}}")
                                      << QStringLiteral("Rincian termin pembayaran ini tidak ditemukan.") << QString();
        // A fine of 0.01 is enough to block the edit, so the check must look at the amount before
        // it is cut to whole rupiah, where it would become 0.
        QTest::newRow("denda") << j("{'data':{'termin_edit':[{'nom_bayar':'100','denda':'0.01'}]}}")
                               << QStringLiteral(
                                      "Pembayaran ini memuat PPN/denda/PPh/biaya lain — ubah lewat web Kavera.")
                               << QString();
        // Tax on the payment itself blocks the edit as well, even though its term carries no fine.
        QTest::newRow("ppn pembayaran")
            << termin("{'data':{'cinv_nom_ppn':'10',", "}}")
            << QStringLiteral("Pembayaran ini memuat PPN/denda/PPh/biaya lain — ubah lewat web Kavera.") << QString();
        QTest::newRow("boleh") << termin("{'data':{", "}}") << QString() << QString();
    }
    void alasan()
    {
        QFETCH(QByteArray, jawaban);
        QFETCH(QString, ubah);
        QFETCH(QString, hapus);
        const RingkasTransaksi r = ringkasPembayaran(EditPembayaran::dariJson(Baris::dari(objek(jawaban))),
                                                     PembayaranKonsumen(), QDate(2026, 1, 1));
        QCOMPARE(r.alasanUbah.value_or(QString()), ubah);
        // Checked separately because value_or() makes a missing reason and an empty one look
        // alike, and an empty reason would still block the action.
        QCOMPARE(r.alasanUbah.has_value(), !ubah.isEmpty());
        QCOMPARE(r.alasanHapus.value_or(QString()), hapus);
        QCOMPARE(r.alasanHapus.has_value(), !hapus.isEmpty());
    }

    // Giro is in use when the method's text contains the word for giro or cheque, whatever its
    // case in "bilyet giro", or when a giro number is already stored, even for a transfer.
    void pakaiGiro_data()
    {
        QTest::addColumn<QString>("metode");
        QTest::addColumn<QString>("giro");
        QTest::addColumn<bool>("pakai");
        QTest::newRow("giro kecil") << QStringLiteral("bilyet giro") << QString() << true;
        QTest::newRow("cek") << QStringLiteral("Cek Bank") << QString() << true;
        QTest::newRow("nomor giro") << QStringLiteral("Transfer") << QStringLiteral("GR-1") << true;
        QTest::newRow("tunai") << QStringLiteral("Tunai") << QString() << false;
    }
    void pakaiGiro()
    {
        QFETCH(QString, metode);
        QFETCH(QString, giro);
        QFETCH(bool, pakai);
        QCOMPARE(ringkas(metode, giro).pakaiGiro(), pakai);
    }

    // The save record: the receipt number built on the chosen date, trimmed texts, and the stored
    // giro number sent back unchanged unless the payment uses giro.
    void ubahan_data()
    {
        QTest::addColumn<QString>("metode");
        QTest::addColumn<QString>("kuitansi");
        QTest::addColumn<QString>("giro");
        QTest::addColumn<QDate>("tanggal");
        QTest::addColumn<QString>("kuitansiSimpan");
        QTest::addColumn<QString>("giroSimpan");
        // A receipt number made of digits is trimmed, padded to five places and put into the
        // pattern with the month in Roman numerals: " 3849 " on 28 March 2024 becomes
        // "03849/KWT-ABC/III/24". Other text such as "KW/BEBAS" is kept as typed, and a blank one
        // stays empty instead of being numbered.
        QTest::newRow("angka saja") << QStringLiteral("Transfer") << QStringLiteral(" 3849 ") << QStringLiteral("X")
                                    << QDate(2024, 3, 28) << QStringLiteral("03849/KWT-ABC/III/24")
                                    << QStringLiteral("GR-LAMA");
        QTest::newRow("kosong") << QStringLiteral("Transfer") << QStringLiteral("  ") << QString() << QDate(2024, 3, 1)
                                << QString() << QStringLiteral("GR-LAMA");
        QTest::newRow("giro") << QStringLiteral("GIRO") << QStringLiteral("KW/BEBAS") << QStringLiteral(" GR-9 ")
                              << QDate(2024, 3, 1) << QStringLiteral("KW/BEBAS") << QStringLiteral("GR-9");
    }
    void ubahan()
    {
        QFETCH(QString, metode);
        QFETCH(QString, kuitansi);
        QFETCH(QString, giro);
        QFETCH(QDate, tanggal);
        QFETCH(QString, kuitansiSimpan);
        QFETCH(QString, giroSimpan);
        RingkasTransaksi r = ringkas(metode, QStringLiteral("GR-LAMA"));
        // The match is case-sensitive, so a new giro row has to spell the method in capitals for
        // the test to treat it as one.
        if (!metode.contains(u"GIRO"))
            r.giro.clear(); // a stored number would turn the giro field on
        const UbahanPembayaran u =
            susunUbahan(r, FormatKwt(QStringLiteral("ABC"), QStringLiteral("{NO}/KWT-{KODE}/{BLN}/{TH}"), 5), kuitansi,
                        QStringLiteral("  Uang Muka \n"), giro, tanggal);
        QCOMPARE(u.kuitansi, kuitansiSimpan);
        QCOMPARE(u.keterangan, QStringLiteral("Uang Muka"));
        // Without giro the typed "X" is ignored and the stored number goes back, which is empty
        // after the clear() above. The giroSimpan column therefore matters just for the GIRO row,
        // where the typed number replaces "GR-LAMA" and is trimmed.
        QCOMPARE(u.giro, metode.contains(u"GIRO") ? giroSimpan : QString());
        QCOMPARE(u.tanggal, tanggal);
    }

    // Both checks work on trimmed text. A description needs one visible character, a reason for
    // deletion three: "   a" fails although it is four characters long, while " abc " passes.
    void cek()
    {
        QCOMPARE(cekUbahan(QStringLiteral(" \n ")), std::optional<QString>(QStringLiteral("Keterangan wajib diisi.")));
        QCOMPARE(cekUbahan(QStringLiteral("x")), std::nullopt);
        QVERIFY(!alasanHapusCukup(QStringLiteral("ab")));
        QVERIFY(!alasanHapusCukup(QStringLiteral("   a")));
        QVERIFY(alasanHapusCukup(QStringLiteral(" abc ")));
    }

    // The range runs from the first to the last day of the month, both included, so the end must
    // follow the calendar: 29 February in 2024 but 28 in 2026.
    void rentang_data()
    {
        QTest::addColumn<QDate>("tanggal");
        QTest::addColumn<QDate>("awal");
        QTest::addColumn<QDate>("akhir");
        QTest::newRow("maret") << QDate(2026, 3, 15) << QDate(2026, 3, 1) << QDate(2026, 3, 31);
        QTest::newRow("februari kabisat") << QDate(2024, 2, 10) << QDate(2024, 2, 1) << QDate(2024, 2, 29);
        QTest::newRow("februari") << QDate(2026, 2, 10) << QDate(2026, 2, 1) << QDate(2026, 2, 28);
    }
    void rentang()
    {
        QFETCH(QDate, tanggal);
        QFETCH(QDate, awal);
        QFETCH(QDate, akhir);
        QCOMPARE(rentangBulanBayar(tanggal), std::make_pair(awal, akhir));
    }
};

// The order of these two lines is not free to move above the class, since the moc file refers to
// the complete declaration of UbahBayarTest.
QTEST_GUILESS_MAIN(UbahBayarTest)
#include "ubah_bayar_test.moc"
