#include "models/bayar.h"

#include "fixture_uji.h"
#include "json_uji.h"
#include "utils/json.h"

#include <QFile>
#include <QTest>

#include <limits>

using namespace lotwise;
using lotwise::uji::bacaData;
using lotwise::uji::bacaFixture;
using lotwise::uji::bandingkan;
using lotwise::uji::objek;

namespace {

Baris barisData(const QString &nama)
{
    const QByteArray b = bacaData(nama);
    std::optional<boost::json::object> o = json::uraiObjek(json::sv(b));
    if (!o)
        qFatal("fixture %s is no object", qPrintable(nama));
    return Baris::dari(std::move(*o));
}

KontrakBayar kontrakContoh()
{
    return KontrakBayar(Baris::dari(objek(uji::j("{'arkon_id':'812','arkon_no':'K-9','prj_nm':'Garuda',"
                                                 "'sprop_cluster':'Melati','sprop_type':'36','sprop_blok':'A-1',"
                                                 "'cus_nm':'Sari'}"))));
}

FormBody bodyBaru(const AlokasiBayar &alokasi, const Tunggakan &t, const QString &ket = QString(),
                  const QString &kuitansi = QStringLiteral(" KW-7 "))
{
    return bodyPembayaran(alokasi, QString(), ket, kontrakContoh(), kuitansi, QStringLiteral("3"),
                          QStringLiteral("BM/GAR/2403/0007"), QStringLiteral("21"), QStringLiteral("1234567890"),
                          QDate(2024, 3, 9), t);
}

} // namespace

class BayarBodyTest : public QObject {
    Q_OBJECT

private slots:
    void duaDesimal_data()
    {
        QTest::addColumn<qint64>("sen");
        QTest::addColumn<QString>("harap");
        QTest::newRow("nol") << qint64(0) << "0.00";
        QTest::newRow("lima sen") << qint64(5) << "0.05";
        QTest::newRow("lima rupiah") << qint64(500) << "5.00";
        QTest::newRow("negatif") << qint64(-1234) << "-12.34";
        QTest::newRow("negatif kecil") << qint64(-5) << "-0.05";
        QTest::newRow("terbesar") << std::numeric_limits<qint64>::max() << "92233720368547758.07";
        QTest::newRow("terkecil") << std::numeric_limits<qint64>::min() << "-92233720368547758.08";
    }
    void duaDesimal()
    {
        QFETCH(qint64, sen);
        QFETCH(QString, harap);
        QCOMPARE(lotwise::duaDesimal(sen), harap);
    }

    void bodyBaruFixture()
    {
        const Tunggakan t(barisData(QStringLiteral("bayar_tunggakan.json")));
        const QString ket =
            keteranganPembayaran(kontrakContoh(), {t.termin[0], t.termin[1]}, QStringLiteral("Vozo Zozorer"));
        QVERIFY(ket.startsWith(QStringLiteral("Angsuran 3 ,Angsuran 4 *")));
        bandingkan(bodyBaru({{"701", 500}, {"702", 15050}, {"703", 0}}, t, ket),
                   bacaFixture(QStringLiteral("bayar_baru.txt")));
    }

    void bodyBaruSatuTermin()
    {
        const Tunggakan t(barisData(QStringLiteral("bayar_tunggakan.json")));
        const FormBody f = bodyBaru({{"701", 500}, {"702", 0}, {"999", 100}}, t, QString(), QString());
        QCOMPARE(f.size(), 25);
        QCOMPARE(f["cinv_byr_nom"], QStringLiteral("5.00"));
        QCOMPARE(f["cinv_byr_nom_total"], QStringLiteral("5.00"));
        QVERIFY(f.contains(QStringLiteral("kui_no")));
        QCOMPARE(f["kui_no"], QString());
        const std::optional<boost::json::value> baris = json::urai(f["termin"].toStdString());
        QVERIFY(baris && baris->is_array());
        QCOMPARE(baris->get_array().size(), std::size_t(1));
        QCOMPARE(json::q(baris->get_array()[0].at("nom_bayar").get_string()), QStringLiteral("5.00"));
    }

    // Amounts too large for qint64 sen are refused rather than wrapped into a wrong total.
    void bodyBaruTerlaluBesar()
    {
        const Tunggakan t(barisData(QStringLiteral("bayar_tunggakan.json")));
        const qint64 maks = std::numeric_limits<qint64>::max();
        QVERIFY_THROWS_EXCEPTION(DataTidakValid, bodyBaru({{"701", maks}, {"702", 1}}, t));
        QCOMPARE(bodyBaru({{"701", maks}}, t)["cinv_byr_nom"], QStringLiteral("92233720368547758.07"));
        const Tunggakan besar(Baris::dari(
            objek(uji::j("{'termin':[{'arkond_id':'1','arkond_nom':'92233720368547758.07','ppn':'0.01'}]}"))));
        QVERIFY_THROWS_EXCEPTION(DataTidakValid, bodyBaru({{"1", 1}}, besar));
    }

    void subtotal_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("ppn");
        QTest::addColumn<QString>("harap");
        QTest::newRow("utuh") << "100"
                              << "11"
                              << "111";
        QTest::newRow("satu desimal") << "150.50"
                                      << "0"
                                      << "150.5";
        QTest::newRow("dua desimal") << "150.25"
                                     << "0"
                                     << "150.25";
        QTest::newRow("nol") << "0"
                             << ""
                             << "0";
        QTest::newRow("negatif") << "-0.5"
                                 << "0"
                                 << "-0.5";
    }
    void subtotal()
    {
        QFETCH(QString, nom);
        QFETCH(QString, ppn);
        QFETCH(QString, harap);
        boost::json::object term{{"arkond_id", "1"}, {"arkond_nom", json::keString(nom)}, {"ppn", json::keString(ppn)}};
        boost::json::object data{{"termin", boost::json::array{term}}};
        const FormBody f = bodyBaru({{"1", 100}}, Tunggakan(Baris::dari(data)));
        const std::optional<boost::json::value> baris = json::urai(f["termin"].toStdString());
        QCOMPARE(json::q(baris->get_array()[0].at("arkond_subtotal").get_string()), harap);
    }

    void bodyUpdateFixture()
    {
        const EditPembayaran e = EditPembayaran::dariJson(barisData(QStringLiteral("bayar_edit.json")));
        bandingkan(bodyUpdatePembayaran(e, QStringLiteral("GR-1"), QStringLiteral("Angsuran 3"),
                                        QStringLiteral(" KW-8 "), QDate(2024, 3, 10)),
                   bacaFixture(QStringLiteral("bayar_update.txt")));
    }

    void bodyUbahFixture()
    {
        const Tunggakan t(barisData(QStringLiteral("bayar_tunggakan.json")));
        const QString ket =
            keteranganPembayaran(kontrakContoh(), {t.termin[0], t.termin[1]}, QStringLiteral("Vozo Zozorer"));
        const FormBody baru = bodyBaru({{"701", 500}, {"702", 15050}}, t, ket);
        QList<FormBody::Field> harap = bacaFixture(QStringLiteral("bayar_baru.txt"));
        harap.prepend({QStringLiteral("cinv_byr_id"), QStringLiteral("55")});
        // The receipt number goes as passed in, untrimmed.
        harap[10].second = QStringLiteral(" KW-9 ");
        QCOMPARE(harap[9].first, QStringLiteral("cinv_byr_giro"));
        QCOMPARE(harap[10].first, QStringLiteral("kui_no"));
        bandingkan(bodyUbahPembayaran(baru, QStringLiteral("55"), QStringLiteral(" KW-9 ")), harap);
    }

    void keterangan_data()
    {
        QTest::addColumn<QString>("proyek");
        QTest::addColumn<QString>("harap");
        QTest::newRow("nama ada") << "Vozo Zozorer"
                                  << "Angsuran 3 ,Angsuran 4 ,*K-9*Garuda Melati - 36 - A-1 a/n Sari";
        QTest::newRow("nama kosong") << ""
                                     << ",,*K-9*Garuda Melati - 36 - A-1 a/n Sari";
    }
    void keterangan()
    {
        QFETCH(QString, proyek);
        QFETCH(QString, harap);
        const Tunggakan t(barisData(QStringLiteral("bayar_tunggakan.json")));
        QCOMPARE(keteranganPembayaran(kontrakContoh(), t.termin, proyek), harap);
    }
};

QTEST_GUILESS_MAIN(BayarBodyTest)
#include "bayar_body_test.moc"
