#include <QDate>
#include <QTest>

#include "services/beranda_data.h"
#include "services/kavera_api.h"
#include "sesi_contoh.h"

using namespace lotwise;

namespace {

// The memo as the home data's fetches fill it.
class BerandaUji : public BerandaData {
public:
    using BerandaData::_k;
    using BerandaData::_memo;
};

UserSession sesiPerusahaan(const QString &company)
{
    UserSession s = uji::sesiKasir();
    s.company = company;
    return s;
}

} // namespace

class BerandaDataTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { BerandaData::bersihkan(); }

    void kunci()
    {
        const KaveraApi api(uji::sesiKasir());
        QCOMPARE(BerandaUji::_k(api, QStringLiteral("11")),
                 QStringLiteral("KRS|11|") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    }

    // Forgetting a project takes only its own entry of today, for the client's company.
    void lupakan()
    {
        const KaveraApi krs(sesiPerusahaan(QStringLiteral("KRS")));
        const KaveraApi lain(sesiPerusahaan(QStringLiteral("ABC")));
        const QString kemarin =
            QStringLiteral("KRS|11|") + QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
        BerandaUji::_memo().insert(BerandaUji::_k(krs, QStringLiteral("11")), 1);
        BerandaUji::_memo().insert(BerandaUji::_k(krs, QStringLiteral("14")), 2);
        BerandaUji::_memo().insert(BerandaUji::_k(lain, QStringLiteral("11")), 3);
        BerandaUji::_memo().insert(kemarin, 4);

        BerandaData::lupakan(krs, QStringLiteral("11"));
        QVERIFY(!BerandaUji::_memo().contains(BerandaUji::_k(krs, QStringLiteral("11"))));
        QCOMPARE(BerandaUji::_memo().size(), 3);
        QVERIFY(BerandaUji::_memo().contains(kemarin));
        // A project with nothing memoised is no failure.
        BerandaData::lupakan(krs, QStringLiteral("99"));
        QCOMPARE(BerandaUji::_memo().size(), 3);

        BerandaData::bersihkan();
        QVERIFY(BerandaUji::_memo().isEmpty());
    }
};

QTEST_GUILESS_MAIN(BerandaDataTest)
#include "beranda_data_test.moc"
