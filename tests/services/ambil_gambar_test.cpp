#include <QObject>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "services/ambil_gambar.h"
#include "test_server.h"
#include "uji.h"

using namespace lotwise;
using lotwise::uji::JawabanUji;
using lotwise::uji::tunggu;

class AmbilGambarTest : public QObject {
    Q_OBJECT

private slots:
    // Over http: the body of a 200 answer up to the bound, nothing beyond it or for another status.
    void web_data()
    {
        QTest::addColumn<JawabanUji>("jawaban");
        QTest::addColumn<bool>("dapat");
        QTest::newRow("200") << JawabanUji::dengan(200, QByteArray(1024, 'x'), "image/jpeg") << true;
        QTest::newRow("404") << JawabanUji::dengan(404, "tidak ada", "text/plain") << false;
        QTest::newRow("lewat batas") << JawabanUji::dengan(200, QByteArray(1025, 'x'), "image/jpeg") << false;
        // A 100 MB answer is refused on its announced length, before its body comes.
        JawabanUji besar = JawabanUji::dengan(200, QByteArray(16, 'x'), "image/jpeg");
        besar.headers = {{"Content-Length", QByteArray::number(100LL * 1024 * 1024)}};
        QTest::newRow("100 MB") << besar << false;
    }
    void web()
    {
        QFETCH(JawabanUji, jawaban);
        QFETCH(bool, dapat);
        uji::ServerUji server;
        server.jawab("/gambar/tipe%2036.jpg", jawaban);
        const std::optional<QByteArray> g =
            tunggu(ambilGambar(server.alamat() + u"/gambar/tipe 36.jpg"_qs, 5000, 1024));
        QCOMPARE(g.has_value(), dapat);
        if (dapat)
            QCOMPARE(g->size(), 1024);
        QCOMPARE(server.jumlah(), 1);
        QVERIFY(!server.terakhir().punyaHeader("Authorization"));
        QVERIFY(uji::tungguJaringanSepi());
    }

    // A picture address of another kind is never followed: a file of this machine stays unread.
    void bukanWeb()
    {
        QTemporaryDir folder;
        const QString berkas = folder.filePath(QStringLiteral("rahasia.png"));
        QFile f(berkas);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("PNGDATA");
        f.close();
        for (const QString &alamat : QStringList{
                 QUrl::fromLocalFile(berkas).toString(), QString(u"FILE://"_qs + berkas), u"ftp://127.0.0.1/a.png"_qs,
                 u"data:image/png;base64,iVBORw0KGgo="_qs, u"http:///a.png"_qs, u"  "_qs, berkas})
            QVERIFY2(!tunggu(ambilGambar(alamat, 5000, 1024)).has_value(), qPrintable(alamat));
    }
};

QTEST_GUILESS_MAIN(AmbilGambarTest)
#include "ambil_gambar_test.moc"
