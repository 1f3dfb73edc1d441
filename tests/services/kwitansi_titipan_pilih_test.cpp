// Which receipt a deposit payment gets: the KWL project's special ROW receipt for a block with a
// ROW fee, found by the project record's code or name, else the page's chosen project's; the
// standard receipt with the project's letterhead otherwise.
#include <QObject>
#include <QTest>

#include <boost/json.hpp>

#include "models/master.h"
#include "models/titipan.h"
#include "services/kwitansi_titipan_pilih.h"

using namespace lotwise;

namespace {

// Builds a payment from a single row in which only the block varies, so block and project alone
// decide the outcome. value(0) yields a default-constructed payment if gabung returns an empty
// list, so a broken merge shows up as failed comparisons, not as an out-of-range access.
PembayaranTitipan bayar(const char *blok)
{
    boost::json::object o{{"prop_ttp_id", "7"},           {"prop_ttp_no", "BKM/TTP/0007"},
                          {"kui_no", "00043/KWT"},        {"cus_nm", "Budi"},
                          {"sprop_blok", blok},           {"sprop_type", "36"},
                          {"total_pembayaran", "5000000"}};
    return PembayaranTitipan::gabung({Baris::dari(std::move(o))}).value(0);
}

// "-" for both: no record.
std::optional<Proyek> proyek(const QString &kode, const QString &nama)
{
    // Both have to be dashes. Two empty strings still make a record, one without code or name,
    // which is a separate case in the table below.
    if (kode == u"-" && nama == u"-")
        return std::nullopt;
    Proyek p;
    p.id = QStringLiteral("23");
    p.kode = kode;
    p.nama = nama;
    return p;
}

} // namespace

class KwitansiTitipanPilihTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pilih_data()
    {
        QTest::addColumn<QString>("kode");
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QString>("kodePilihan");
        QTest::addColumn<QString>("namaPilihan");
        QTest::addColumn<QString>("blok");
        QTest::addColumn<bool>("khusus");
        const QString tanpa = QStringLiteral("-");
        QTest::newRow("kode KWL, blok ber-ROW") << "KWL"
                                                << "Kirana Wangsa Lestari" << tanpa << tanpa << "BB-07" << true;
        // The code is empty, so only the name can identify the project. The block is also written
        // with a space instead of a hyphen.
        QTest::newRow("kata nama proyek") << ""
                                          << "Perumahan Kirana Indah" << tanpa << tanpa << "CA 1" << true;
        // Same project as the first row: BB-07 gets the special receipt, BB-11 does not.
        QTest::newRow("blok di luar rentang") << "KWL"
                                              << "Kirana Wangsa Lestari" << tanpa << tanpa << "BB-11" << false;
        QTest::newRow("blok sama, proyek lain") << "GAR"
                                                << "Griya Asri Residence" << tanpa << tanpa << "BB-07" << false;
        // Without a project record the chosen project of the page decides.
        QTest::newRow("tanpa rekaman, pilihan KWL") << tanpa << tanpa << "kwl-2"
                                                    << "Apa Saja"
                                                    << "DA-16" << true;
        // A record that exists but has neither code nor name must not hide the chosen project.
        QTest::newRow("rekaman tanpa kode, pilihan KWL") << ""
                                                         << ""
                                                         << "KWL"
                                                         << "Kirana Wangsa Lestari"
                                                         << "GA 16" << true;
        QTest::newRow("tanpa rekaman, pilihan lain") << tanpa << tanpa << "GAR"
                                                     << "Griya Asri"
                                                     << "BB-07" << false;
    }
    void pilih()
    {
        QFETCH(QString, kode);
        QFETCH(QString, nama);
        QFETCH(QString, kodePilihan);
        QFETCH(QString, namaPilihan);
        QFETCH(QString, blok);
        QFETCH(bool, khusus);
        // The temporary byte array lives until the end of this statement, and bayar copies the
        // text into its JSON object before that.
        const PembayaranTitipan p = bayar(blok.toUtf8().constData());
        const DataKwitansi d = kwitansiTitipan(p, QStringLiteral("UANG TITIPAN"), QByteArray("logo"),
                                               proyek(kode, nama), std::nullopt, proyek(kodePilihan, namaPilihan));
        if (khusus) {
            QVERIFY2(d.guna().startsWith(QStringLiteral("UANG TITIPAN ROW > 4M")), qPrintable(d.guna()));
            QCOMPARE(d.gaya(), GayaKwitansi::tarvel);
            // A logo was passed in, yet the special receipt has to drop it.
            QVERIFY(!d.logo());
            // The code is fixed: the row that chooses "kwl-2" also has to end up with KWL.
            QCOMPARE(d.kodeProyek(), QStringLiteral("KWL"));
        } else {
            QVERIFY2(d.guna().startsWith(QStringLiteral("UANG TITIPAN - ")), qPrintable(d.guna()));
            // The chosen project only helps to pick the special receipt. With no record and GAR
            // chosen, the standard receipt still has an empty project code.
            QCOMPARE(d.kodeProyek(), kode == u"-" ? QString() : kode);
        }
    }
};

QTEST_GUILESS_MAIN(KwitansiTitipanPilihTest)
#include "kwitansi_titipan_pilih_test.moc"
