#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QtTest>

// The test runner of tests/support fails a test function on the painter warnings of a painter
// opened twice. A child run of this program shows it: its cases below only paint when they run
// as that child.
class JalankanUjiTest : public QObject {
    Q_OBJECT

    static bool anak() { return !qEnvironmentVariableIsEmpty("LOTWISE_UJI_ANAK"); }

    // The child's run of one case: its exit code and output.
    static std::pair<int, QByteArray> jalankanAnak(const QString &fungsi)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LOTWISE_UJI_ANAK"), QStringLiteral("1"));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QCoreApplication::applicationFilePath(), {fungsi});
        if (!p.waitForFinished(60'000))
            return {-1, p.readAll()};
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAll()};
    }

private Q_SLOTS:
    void pelukisGanda_data()
    {
        QTest::addColumn<int>("baris");
        QTest::newRow("pertama") << 1;
        QTest::newRow("kedua") << 2;
    }
    void pelukisGanda()
    {
        if (!anak())
            QSKIP("paints only in the child run");
        QImage gambar(4, 4, QImage::Format_ARGB32);
        QPainter a(&gambar);
        QPainter b(&gambar);
        b.setPen(Qt::red);
    }

    void pelukisGandaDiharapkan()
    {
        if (!anak())
            QSKIP("paints only in the child run");
        QTest::ignoreMessage(QtWarningMsg,
                             "QPainter::begin: A paint device can only be painted by one painter at a time.");
        QTest::ignoreMessage(QtWarningMsg, "QPainter::setPen: Painter not active");
        QImage gambar(4, 4, QImage::Format_ARGB32);
        QPainter a(&gambar);
        QPainter b(&gambar);
        b.setPen(Qt::red);
    }

    void gagalPadaPelukisGanda()
    {
        if (anak())
            QSKIP("the parent run's case");
        const auto [kode, keluaran] = jalankanAnak(QStringLiteral("pelukisGanda"));
        QVERIFY2(kode > 0, keluaran.constData());
        // Each data row fails: the pattern holds past the reset between rows.
        QVERIFY2(keluaran.contains("FAIL!  : JalankanUjiTest::pelukisGanda(pertama)"), keluaran.constData());
        QVERIFY2(keluaran.contains("FAIL!  : JalankanUjiTest::pelukisGanda(kedua)"), keluaran.constData());
        QVERIFY(keluaran.contains("Received a warning that resulted in a failure"));
        QVERIFY(keluaran.contains("A paint device can only be painted by one painter at a time"));
        QVERIFY(keluaran.contains("Painter not active"));

        const auto [kodeDiharapkan, keluaranDiharapkan] = jalankanAnak(QStringLiteral("pelukisGandaDiharapkan"));
        QVERIFY2(kodeDiharapkan == 0, keluaranDiharapkan.constData());
    }
};

QTEST_GUILESS_MAIN(JalankanUjiTest)
#include "jalankan_uji_test.moc"
