/*
 * Builds a ProsesKpr from short JSON texts and checks the strings that the kpr functions make of
 * it: header, fact list and the notice for a file without steps. Each case passes through berkas,
 * so parsing and display are tested together. The notice test is data-driven: its rows pair a JSON
 * text with a bank name, and an empty name stands for "no notice expected".
 */
#include "models/detail_kpr.h"

#include "json_uji.h"

#include <QTest>

using namespace lotwise;
using lotwise::uji::objek;

namespace {

ProsesKpr berkas(const QByteArray &teks)
{
    return ProsesKpr(Baris::dari(objek(teks)));
}

} // namespace

class DetailKprTest : public QObject {
    Q_OBJECT

private slots:
    // The header line and the facts of a full file, and of one whose values are missing or
    // unreadable (a dash for each, a date before 1990 read as none).
    void fakta()
    {
        const ProsesKpr penuh = berkas("{'cus_nm':' Budi ','sprop_blok':'A-12','sprop_cluster':'GREEN PARK',"
                                       "'sprop_type':'36/72','arkon_no':'PPJB/001','bnk_nm':'BTN',"
                                       "'mrk_nm':'SITI AMINAH','book_tgl':'2025-03-04',"
                                       "'pkp_last_update':'2025-04-05 10:00:00'}");
        QCOMPARE(kpr::kepalaDetail(penuh), QStringLiteral("A-12 · Green Park · 36/72"));
        const auto f = [](const char *label, const char *nilai) {
            return kpr::FaktaKpr{QString::fromUtf8(label), QString::fromUtf8(nilai)};
        };
        // The comparison is by position, so the order of the facts counts too. Dates turn day
        // first and lose their time: 2025-04-05 10:00:00 gives 05/04/2025.
        const QList<kpr::FaktaKpr> harap{f("PPJB", "PPJB/001"), f("Bank KPR", "BTN"), f("Marketing", "Siti Aminah"),
                                         f("Tgl booking", "04/03/2025"), f("Update terakhir", "05/04/2025")};
        QCOMPARE(kpr::faktaDetail(penuh), harap);
        QVERIFY(!kpr::bisaIsiBank(penuh));

        // The missing block and the blank cluster drop out of the header together with their
        // separators, which leaves only "36".
        const ProsesKpr kosong = berkas("{'cus_nm':'Budi','sprop_cluster':'  ','sprop_type':'36',"
                                        "'bnk_nm':'-','book_tgl':'0000-00-00','pkp_last_update':'1989-12-31'}");
        QCOMPARE(kpr::kepalaDetail(kosong), QStringLiteral("36"));
        for (const kpr::FaktaKpr &x : kpr::faktaDetail(kosong))
            QCOMPARE(x.nilai, QStringLiteral("–"));
        // A bank of "-" counts as not filled in, so the bank may still be entered.
        QVERIFY(kpr::bisaIsiBank(kosong));
    }

    // Only a file without counted steps gets the notice; it names the bank, or "yang dipilih".
    void pemberitahuan_data()
    {
        QTest::addColumn<QByteArray>("teks");
        QTest::addColumn<QString>("bank");
        const QString tanpa;
        QTest::newRow("tanpa tahap, bank") << QByteArray("{'bnk_nm':'BTN','items':[]}") << QStringLiteral("BTN");
        // Steps 5, 6 and 9 are present here but do not count, so the notice still appears.
        QTest::newRow("hanya 5 6 9, tanpa bank")
            << QByteArray("{'bnk_nm':'-','items':[{'pkp_id':'5','pkp_nm':'A'},{'pkp_id':'6','pkp_nm':'B'},"
                          "{'pkp_id':'9','pkp_nm':'EXPIRED SP3K'}]}")
            << QStringLiteral("yang dipilih");
        QTest::newRow("ada tahap") << QByteArray("{'bnk_nm':'BTN','items':[{'pkp_id':'1','pkp_nm':'BI CHECKING'}]}")
                                   << tanpa;
    }
    void pemberitahuan()
    {
        QFETCH(QByteArray, teks);
        QFETCH(QString, bank);
        const QString t = kpr::pemberitahuanTanpaTahap(berkas(teks));
        if (bank.isEmpty()) {
            QVERIFY(t.isEmpty());
            return;
        }
        QCOMPARE(t, QStringLiteral("Kavera belum mengirim tahapan proses KPR untuk unit ini, jadi prosesnya belum "
                                   "bisa di-update. Biasanya karena tahapan KPR untuk bank ") +
                        bank +
                        QStringLiteral(" belum diatur di proyek ini. Minta admin/IT mengatur tahapan proses KPR "
                                       "untuk bank tersebut di Kavera."));
    }
};

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included below it.
QTEST_GUILESS_MAIN(DetailKprTest)
#include "detail_kpr_test.moc"
