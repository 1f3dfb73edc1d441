#include <QCoreApplication>
#include <QTemporaryDir>
#include <QtTest>

#include "utils/terjemahan_qt.h"

using namespace lotwise;

class TerjemahanQtTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // A folder without Qt's files, as on Debian, which ships no Indonesian for Qt: our own
        // texts answer.
        QVERIFY(_kosong.isValid());
        pasangTerjemahanQt(_kosong.path());
    }

    void teks_data()
    {
        QTest::addColumn<QByteArray>("konteks");
        QTest::addColumn<QByteArray>("asal");
        QTest::addColumn<QString>("hasil");
        QTest::newRow("simpan berkas") << QByteArray("QFileDialog") << QByteArray("&Save") << "&Simpan";
        QTest::newRow("nama berkas") << QByteArray("QFileDialog") << QByteArray("File &name:") << "&Nama file:";
        QTest::newRow("timpa berkas") << QByteArray("QFileDialog")
                                      << QByteArray("%1 already exists.\nDo you want to replace it?")
                                      << "%1 sudah ada.\nGanti file itu?";
        QTest::newRow("kolom berkas") << QByteArray("QFileSystemModel") << QByteArray("Date Modified")
                                      << "Tanggal Diubah";
        QTest::newRow("tombol batal") << QByteArray("QPlatformTheme") << QByteArray("Cancel") << "Batal";
        QTest::newRow("cetak") << QByteArray("QPrintDialog") << QByteArray("&Print") << "&Cetak";
        QTest::newRow("salinan") << QByteArray("QPrintSettingsOutput") << QByteArray("Copies:") << "Salinan:";
        // A text of a dialog that we have no word for stays as Qt wrote it.
        QTest::newRow("tak dikenal") << QByteArray("QFileDialog") << QByteArray("Alt+Left") << "Alt+Left";
        // The toolkit's own texts outside its dialogs stay English, as every one of them does.
        QTest::newRow("menu isian") << QByteArray("QLineEdit") << QByteArray("&Copy") << "&Copy";
        QTest::newRow("menu teks") << QByteArray("QWidgetTextControl") << QByteArray("Select All") << "Select All";
    }
    void teks()
    {
        QFETCH(QByteArray, konteks);
        QFETCH(QByteArray, asal);
        QFETCH(QString, hasil);
        QCOMPARE(QCoreApplication::translate(konteks.constData(), asal.constData()), hasil);
    }

    // Qt's disambiguation ("All other platforms") does not keep our text from answering.
    void denganPembeda()
    {
        QCOMPARE(QCoreApplication::translate("QFileSystemModel", "Type", "All other platforms"),
                 QStringLiteral("Jenis"));
    }

private:
    QTemporaryDir _kosong;
};

QTEST_GUILESS_MAIN(TerjemahanQtTest)
#include "terjemahan_qt_test.moc"
