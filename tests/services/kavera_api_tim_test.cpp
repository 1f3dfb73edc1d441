// The project teams read over loopback: rows of numbers and texts into each project's members,
// rows without an id skipped, the empty answers, a refusal, and the cached answer when Kavera
// cannot be reached.
#include <QObject>
#include <QTest>

#include <functional>
#include <memory>

#include "json_uji.h"
#include "kavera_uji.h"
#include "models/tim_proyek.h"
#include "services/kavera_api.h"
#include "services/local_store.h"

using namespace lotwise;
using lotwise::uji::j;
using lotwise::uji::JawabanUji;
using lotwise::uji::ok;
using lotwise::uji::pesan;
using lotwise::uji::tunggu;

namespace {

const QByteArray jalur = "/api/Ctrl_210_proyek/proyek_get_team";

// "project:member,member|project:..." in the map's order.
QString teks(const TimProyek &tim)
{
    QStringList bagian;
    for (const QString &p : tim.proyek())
        bagian << p + u':' + tim.anggota(p).join(u',');
    return bagian.join(u'|');
}

// Waits until every queued cache write has run.
void tungguCache()
{
    tunggu(_serial(std::function<QCoro::Task<void>()>([]() -> QCoro::Task<void> { co_return; })));
}

} // namespace

class KaveraApiTimTest : public QObject {
    Q_OBJECT

    std::unique_ptr<uji::KaveraUji> kavera;

private slots:
    void init()
    {
        kavera = std::make_unique<uji::KaveraUji>();
        KaveraApi::offlineSejak = std::nullopt;
    }
    void cleanup() { kavera.reset(); }

    void tim_data()
    {
        QTest::addColumn<QByteArray>("baris"); // the rows under proyek_team
        QTest::addColumn<QString>("harap");
        QTest::newRow("ulang dan tanpa proyek")
            << j("[{'prj_id':'3','kry_id':'10'},{'prj_id':'3','kry_id':'11'},{'prj_id':'3','kry_id':'10'},"
                 "{'prj_id':'','kry_id':'12'}]")
            << "3:10,11";
        // A number and its text are one id.
        QTest::newRow("angka dan teks")
            << j("[{'prj_id':14,'kry_id':1001},{'prj_id':'14','kry_id':'1001'},{'prj_id':'14','kry_id':1003},"
                 "{'prj_id':11,'kry_id':'1004'}]")
            << "14:1001,1003|11:1004";
        // A project whose only rows lack a member has no team at all.
        QTest::newRow("kry_id kosong")
            << j("[{'prj_id':'17','kry_id':''},{'prj_id':'17'},{'prj_id':'17','kry_id':null},"
                 "{'kry_id':'1005'},{'prj_id':'11','kry_id':'1005'}]")
            << "11:1005";
        // Projects in the order of their first row; ids as sent, not trimmed.
        QTest::newRow("urutan")
            << j("[{'prj_id':'17','kry_id':'2'},{'prj_id':'11','kry_id':'1'},{'prj_id':'17','kry_id':'1'},"
                 "{'prj_id':' 11','kry_id':'1'}]")
            << "17:2,1|11:1| 11:1";
    }
    void tim()
    {
        QFETCH(QByteArray, baris);
        QFETCH(QString, harap);
        kavera->server.jawab(jalur, JawabanUji::json("{\"status\":true,\"proyek_team\":" + baris + "}"));
        KaveraApi api(uji::sesiKasir());
        const TimProyek tim = tunggu(api.fetchTimProyek());
        QCOMPARE(teks(tim), harap);
        for (const QString &p : tim.proyek())
            for (const QString &k : tim.anggota(p))
                QVERIFY(tim.anggotaDari(p, k));
        QCOMPARE(kavera->server.terakhir().form, (QList<QPair<QString, QString>>{{"company", "KRS"}}));
    }

    void kosongAtauDitolak_data()
    {
        QTest::addColumn<QByteArray>("jawaban");
        QTest::addColumn<QString>("harap"); // the failure, "" for no teams
        QTest::newRow("tanpa daftar") << j("{'status':true}") << "";
        QTest::newRow("null") << j("{'status':true,'proyek_team':null}") << "";
        QTest::newRow("daftar kosong") << j("{'status':true,'proyek_team':[]}") << "";
        QTest::newRow("tidak ditemukan") << j("{'status':false,'message':'Data Tidak Ditemukan'}") << "";
        QTest::newRow("ditolak") << j("{'status':false,'message':'Akses ditolak'}") << "Akses ditolak";
    }
    void kosongAtauDitolak()
    {
        QFETCH(QByteArray, jawaban);
        QFETCH(QString, harap);
        kavera->server.jawab(jalur, JawabanUji::json(jawaban));
        KaveraApi api(uji::sesiKasir());
        QCOMPARE(pesan(api.fetchTimProyek()), harap.isEmpty() ? QStringLiteral("<berhasil>") : harap);
        if (harap.isEmpty())
            QVERIFY(tunggu(api.fetchTimProyek()).isEmpty());
    }

    // Offline, the last good answer of the read is given again and the offline mark is set;
    // without one the read fails.
    void offlineDariCache()
    {
        KaveraApi api(uji::sesiKasir());
        kavera->server.jawab(jalur, JawabanUji::terputus());
        QCOMPARE(pesan(api.fetchTimProyek()), QStringLiteral("Tidak dapat terhubung ke server."));

        kavera->server.jawab(jalur, ok("{'status':true,'proyek_team':[{'prj_id':'11','kry_id':'1001'},"
                                       "{'prj_id':'11','kry_id':'1301'}]}"));
        QCOMPARE(teks(tunggu(api.fetchTimProyek())), QStringLiteral("11:1001,1301"));
        tungguCache();
        QCOMPARE(api.jawabanDariCache(), quint64(0));

        kavera->server.jawab(jalur, JawabanUji::terputus());
        QCOMPARE(teks(tunggu(api.fetchTimProyek())), QStringLiteral("11:1001,1301"));
        QCOMPARE(api.jawabanDariCache(), quint64(1));
        QVERIFY(KaveraApi::offlineSejak.value());
    }
};

QTEST_GUILESS_MAIN(KaveraApiTimTest)
#include "kavera_api_tim_test.moc"
