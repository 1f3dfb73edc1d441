// The alarm panel of the home page's task card: its rows for each level the user receives, the
// staff row's state through the day, the reports it opens and marks read, the summary it opens
// or reports as unreadable, and its height that follows a rebuild.
#include <QApplication>
#include <QObject>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

#include "kavera_uji.h"
#include "models/alarm_tim.h"
#include "screens/alarm/layar_laporan.h"
#include "screens/alarm/panel_alarm.h"
#include "services/alarm_tim.h"
#include "services/tugas_hari_ini.h"
#include "sesi_contoh.h"
#include "tema_uji.h"
#include "uji.h"
#include "utils/jam.h"
#include "utils/json.h"
#include "widgets/kontrol.h"
#include "widgets/snack.h"

using namespace lotwise;
using lotwise::uji::JawabanUji;

namespace bj = boost::json;

namespace {

// 4 January 2027 is a Monday, 9 January the Saturday (the default summary day).
const QDate kSenin(2027, 1, 4);

// Turns a JSON text into the status that the tests assign to AlarmTim::status. A fixture that does
// not parse ends the run with its text, since going on with an empty status would look like a user
// without levels and could let a test pass wrongly.
StatusAlarmTim status(const QByteArray &teks)
{
    const std::optional<bj::object> o = json::uraiObjek(teks.toStdString());
    if (!o)
        qFatal("fixture is not a JSON object: %s", teks.constData());
    return StatusAlarmTim::fromJson(*o);
}

// Takes a null widget, so the result of baris() can be passed straight in: a missing row and a
// missing text both give "<tanpa>" and fail the compare instead of crashing.
QString teks(const QWidget *w, const char *nama)
{
    const TeksTema *t = w ? w->findChild<TeksTema *>(QString::fromLatin1(nama)) : nullptr;
    return t ? t->teks() : QStringLiteral("<tanpa>");
}

// The rows shown, by name, in order.
QStringList baris(const PanelAlarm &p)
{
    QStringList r;
    const QWidget *kotak = p.findChild<QWidget *>(QStringLiteral("kotakAlarm"));
    // A hidden box counts as no rows at all, which is what kosong() expects of an empty panel.
    if (!kotak || kotak->isHidden())
        return r;
    // Direct children only, and only names beginning with "baris": the parts inside a row and the
    // box's other widgets must not be taken for rows.
    for (const QWidget *w : kotak->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w->objectName().startsWith(QLatin1String("baris")))
            r << w->objectName();
    return r;
}

// One row by its name, or null. Unlike the list above it does not look at whether the box is
// hidden. A rebuild may replace the rows, so tests fetch them again after each change.
QWidget *baris(const PanelAlarm &p, const char *nama)
{
    const QWidget *kotak = p.findChild<QWidget *>(QStringLiteral("kotakAlarm"));
    return kotak ? kotak->findChild<QWidget *>(QString::fromLatin1(nama), Qt::FindDirectChildrenOnly) : nullptr;
}

// Null when either the row or its button is missing. Tests use that as the sign that a row has
// nothing to open, after checking separately that the row is there.
Tombol *lihat(const PanelAlarm &p, const char *nama)
{
    QWidget *b = baris(p, nama);
    return b ? b->findChild<Tombol *>(QStringLiteral("lihat")) : nullptr;
}

// The first visible window of that type. Visibility is part of the test because a closed window
// may still be listed by Qt until it is deleted.
template <typename T> T *jendelaTerbuka()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *j = qobject_cast<T *>(w); j && j->isVisible())
            return j;
    return nullptr;
}

// Closes alarm windows of every kind, whatever a test left open, and then runs the pending events
// so the closing takes effect.
void tutupJendela()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *j = qobject_cast<JendelaAlarm *>(w))
            j->tutup();
    uji::tenang();
}

// Four people, so one more than the three names the row has room for. The last two carry only a
// key and a name, and the names come in mixed case to show the title-casing. The keys a to d are
// what the panel has to send back when the report is read.
const QByteArray kLaporan =
    R"({"konfigurasi":{},"saya":{"level":{"pimpro":["5"]}},"laporan":{"pimpro":[)"
    R"({"kunci":"a","nama":"ANI","divisi":"kasir","buka":true,"total":4,"selesai":1,"tunda":3},)"
    R"({"kunci":"b","nama":"budi santoso","buka":false},)"
    R"({"kunci":"c","nama":"Citra"},{"kunci":"d","nama":"Dodi"}]}})";

// A panel at the width of a home card, in a shown window.
struct Beranda {
    // Must stay above `panel`: members are built in the order they are declared, and the panel
    // needs this window as its parent. The parent also deletes the panel, so nothing here does.
    QWidget jendela;
    PanelAlarm *panel;

    Beranda()
        : panel(new PanelAlarm(uji::sesiKasir(), &jendela))
    {
        jendela.resize(480, 700);
        auto *v = new QVBoxLayout(&jendela);
        v->addWidget(panel);
        // The stretch takes the spare height, so the panel keeps the height it asks for and is not
        // pulled to fill the window.
        v->addStretch();
        jendela.show();
        uji::tenang();
    }
};

} // namespace

// The tests drive the panel through two global values, AlarmTim::status and TugasHariIni::progres.
// Set before a Beranda is built, they decide its first rows; assigned afterwards, they make the
// panel rebuild itself. cleanup() resets both.
class PanelAlarmTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(muatFont());
        uji::terapkanTema();
    }
    void init()
    {
        // Wednesday, 14:00, which lies inside the default alarm hours of 13:00–17:00, so the staff
        // row is active unless a test changes the clock.
        jam::aturUji([] { return QDateTime(kSenin.addDays(2), QTime(14, 0)); });
    }
    void cleanup()
    {
        // Closing comes before the network wait, because closing a report can send the request
        // that marks it read, and that request has to end within this test.
        tutupJendela();
        QVERIFY(uji::tungguJaringanSepi());
        jam::aturUji({});
        AlarmTim::reset();
        TugasHariIni::reset();
    }

    // Without a stored status, or for a user who receives no level, the panel is an empty strip.
    void kosong()
    {
        Beranda b;
        QCOMPARE(b.panel->height(), 0);
        QVERIFY(baris(*b.panel).isEmpty());
        // Assigned while the panel is up: levels that are present but hold no project must leave
        // it as empty as no status at all.
        AlarmTim::status = status(R"({"saya":{"level":{"staff":[],"pimpro":[]}}})");
        uji::tenang();
        QCOMPARE(b.panel->height(), 0);
        QVERIFY(baris(*b.panel).isEmpty());
    }

    // An Area Manager alone sees no staff and no Pimpro row.
    void hanyaAreaManager()
    {
        AlarmTim::status = status(R"({"konfigurasi":{"batas_am":"16:40"},"saya":{"level":{"am":["2"]}}})");
        Beranda b;
        QCOMPARE(baris(*b.panel), (QStringList{QStringLiteral("barisAm"), QStringLiteral("barisRingkasan")}));
        QWidget *am = baris(*b.panel, "barisAm");
        QCOMPARE(teks(am, "label"), QStringLiteral("LAPORAN AREA MANAGER"));
        // The hour is the configured `batas_am`, and without a report there is no button, which
        // the next line checks.
        QCOMPARE(teks(am, "teks"), QStringLiteral("Belum ada laporan (dikirim pukul 16:40)."));
        QVERIFY(!lihat(*b.panel, "barisAm"));
        QWidget *r = baris(*b.panel, "barisRingkasan");
        QCOMPARE(teks(r, "label"), QStringLiteral("RINGKASAN MINGGU INI"));
        QCOMPARE(teks(r, "teks"), QStringLiteral("Rangkuman sejak Senin."));
        QVERIFY(lihat(*b.panel, "barisRingkasan"));
        QVERIFY(b.panel->height() > 0);
    }

    // The staff row through the day: label, text and sub-line, first match wins.
    void barisStaff_data()
    {
        QTest::addColumn<int>("hari");    // days after Monday 4 January 2027
        QTest::addColumn<QString>("jam"); // time of day
        QTest::addColumn<int>("selesai");
        // A byte array column, so its cells are wrapped explicitly; QTest would store a bare
        // literal as a QString and the types would not match.
        QTest::addColumn<QByteArray>("hariIni");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("teks"); // "" for TugasHariIni::pesan()
        QTest::addColumn<QString>("sub");
        // The default limit is 3 snoozes: one used leaves 2, none used leaves 3, and three used
        // turns the text into "tunda habis".
        const QString sisa2 = QStringLiteral("Alarm 13:00–17:00  ·  sisa tunda 2×");
        QTest::newRow("alarm aktif") << 2 << "14:00" << 1 << QByteArray(R"({"tunda":1})") << "ALARM AKTIF"
                                     << "" << sisa2;
        // Differs from the row above in the hour alone, so it is the start at 13:00 that turns
        // "not yet reached" into an active alarm.
        QTest::newRow("sebelum jam alarm") << 2 << "10:00" << 1 << QByteArray(R"({"tunda":1})") << "BELUM TERCAPAI"
                                           << "" << sisa2;
        // All 4 tasks are done and a "no work" reason is given as well; the reached target wins,
        // and the reason is not shown.
        QTest::newRow("tercapai") << 2 << "14:00" << 4 << QByteArray(R"({"tunda":1,"tidak_ada":"Bank tutup"})")
                                  << "TARGET TERCAPAI"
                                  << "" << sisa2;
        // 1 of 4 at an hour when the alarm would be active, but the reason comes first and also
        // replaces the usual message.
        QTest::newRow("tidak ada pekerjaan")
            << 2 << "14:00" << 1 << QByteArray(R"({"tunda":3,"tidak_ada":"Bank tutup"})") << "TIDAK ADA PEKERJAAN"
            << "Tidak ada pekerjaan: Bank tutup"
            << "Alarm 13:00–17:00  ·  tunda habis · laporan ke Pimpro";
        // Day 5 is Saturday, the summary day. The sub-line then gives the summary's hour in place
        // of the alarm hours and the snoozes left.
        QTest::newRow("hari ringkasan") << 5 << "14:00" << 1 << QByteArray("{}") << "HARI RINGKASAN"
                                        << ""
                                        << "Tanpa alarm hari ini · ringkasan minggu tampil pukul 11:00";
        QTest::newRow("libur") << 6 << "14:00" << 1 << QByteArray("{}") << "LIBUR"
                               << ""
                               << "Alarm 13:00–17:00  ·  sisa tunda 3×";
    }
    void barisStaff()
    {
        QFETCH(int, hari);
        QFETCH(QString, jam);
        QFETCH(int, selesai);
        QFETCH(QByteArray, hariIni);
        QFETCH(QString, label);
        QFETCH(QString, teks);
        QFETCH(QString, sub);
        const QDateTime sekarang(kSenin.addDays(hari), QTime::fromString(jam, QStringLiteral("HH:mm")));
        // The clock, the progress and the status are all in place before the panel is built, so
        // the row is checked as first drawn, without a rebuild.
        jam::aturUji([sekarang] { return sekarang; });
        TugasHariIni::progres = TugasHariIni::Pasangan{selesai, 4};
        AlarmTim::status = status(R"({"konfigurasi":{},"saya":{"level":{"staff":["5"]}},"hari_ini":)" + hariIni + "}");
        Beranda b;
        QCOMPARE(baris(*b.panel), (QStringList{QStringLiteral("barisStaff"), QStringLiteral("barisRingkasan")}));
        QWidget *s = baris(*b.panel, "barisStaff");
        // The leading :: is needed because the local variable `teks` from QFETCH hides the helper
        // of the same name.
        QCOMPARE(::teks(s, "label"), label);
        // An empty cell stands for the usual progress message, which is taken from the same source
        // and so follows the 1 of 4 or 4 of 4 set above.
        QCOMPARE(::teks(s, "teks"), teks.isEmpty() ? TugasHariIni::pesan() : teks);
        QCOMPARE(::teks(s, "sub"), sub);
        QVERIFY(!lihat(*b.panel, "barisStaff"));
        if (hari == 5)
            QCOMPARE(::teks(baris(*b.panel, "barisRingkasan"), "teks"),
                     QStringLiteral("Rangkuman pekerjaan minggu ini sudah siap."));
    }

    // A Pimpro report: the count, the first three names and "Lihat", which opens the report with
    // every line and, once it is closed, marks them read; the answer rebuilds the panel.
    void laporanDibacaSetelahDitutup()
    {
        uji::KaveraUji kavera;
        // The answer to the marking keeps the Pimpro level but has no reports, so the row can turn
        // to "Semua staff aman" only if the panel takes this answer over.
        kavera.server.jawab("/api/alarm/KRS",
                            JawabanUji::json(R"({"status":true,"konfigurasi":{},"saya":{"level":{"pimpro":["5"]}}})"));
        AlarmTim::status = status(kLaporan);
        Beranda b;
        QWidget *p = baris(*b.panel, "barisPimpro");
        QCOMPARE(teks(p, "label"), QStringLiteral("LAPORAN PIMPRO"));
        QCOMPARE(teks(p, "teks"), QStringLiteral("4 staff perlu ditindaklanjuti."));
        // Dodi, the fourth, is left out of the names but is in the count above.
        QCOMPARE(teks(p, "sub"), QStringLiteral("Ani, Budi Santoso, Citra"));

        lihat(*b.panel, "barisPimpro")->klik();
        QTRY_VERIFY(jendelaTerbuka<LayarLaporan>());
        LayarLaporan *l = jendelaTerbuka<LayarLaporan>();
        QCOMPARE(l->findChild<TeksTema *>(QStringLiteral("judul"))->teks(), QStringLiteral("4 staff menunda alarm"));
        QCOMPARE(l->findChildren<QWidget *>(QStringLiteral("barisLaporan")).size(), 4);
        QCOMPARE(l->findChild<QWidget *>(QStringLiteral("pita"))->property("teks").toString(),
                 QStringLiteral("LAPORAN PIMPRO"));
        QCOMPARE(l->windowTitle(), QStringLiteral("Laporan"));
        // A second press while it is up opens no second report.
        lihat(*b.panel, "barisPimpro")->klik();
        uji::tenang();
        // Counts the visible report windows; each true adds one. The helper jendelaTerbuka() would
        // not do, as it stops at the first.
        int terbuka = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            terbuka += qobject_cast<LayarLaporan *>(w) && w->isVisible();
        QCOMPARE(terbuka, 1);
        // The report asks for project names when it opens. Once that has died down, a count of
        // zero for the alarm address shows that opening alone marks nothing as read.
        QVERIFY(uji::tungguJaringanSepi(QStringLiteral("/list_proyek")));
        QCOMPARE(kavera.server.jumlah("/api/alarm/KRS"), 0);

        l->findChild<Tombol *>(QStringLiteral("tombolUtama"))->klik();
        QTRY_COMPARE(kavera.server.jumlah("/api/alarm/KRS"), 1);
        const uji::PermintaanTercatat r = kavera.terakhirKe("/api/alarm/KRS");
        QCOMPARE(r.metode, QByteArray("POST"));
        // Both sides are compared as parsed objects, so the order of the members does not matter;
        // the order of the keys in the array does, and follows the report.
        QCOMPARE(json::uraiObjek(r.body.toStdString()).value(),
                 json::uraiObjek(R"({"aksi":"baca","level":"pimpro","kunci":["a","b","c","d"]})").value());
        QTRY_COMPARE(teks(baris(*b.panel, "barisPimpro"), "teks"), QStringLiteral("Semua staff aman."));
        QVERIFY(!lihat(*b.panel, "barisPimpro"));
    }

    // "Lihat" on the summary row: the summary window (not a test), or a snack bar when it
    // cannot be read.
    void ringkasan_data()
    {
        QTest::addColumn<JawabanUji>("jawaban");
        QTest::addColumn<bool>("terbaca");
        QTest::newRow("terbaca") << JawabanUji::json(
                                        R"({"status":true,"tanggal":[{"tanggal":"2027-01-04","alarm":true}],)"
                                        R"("staff":[{"id":"17","nama":"Sari Kasir","saya":true}]})")
                                 << true;
        QTest::newRow("gagal") << JawabanUji::json(R"({"status":false,"message":"x"})", 500) << false;
        // An answer that succeeds but lists no days counts as unreadable, just like the failed
        // one, and leads to the snack bar.
        QTest::newRow("tanpa tanggal") << JawabanUji::json(R"({"status":true,"staff":[]})") << false;
    }
    void ringkasan()
    {
        QFETCH(JawabanUji, jawaban);
        QFETCH(bool, terbaca);
        uji::KaveraUji kavera;
        kavera.server.jawab("/api/alarm/KRS", jawaban);
        AlarmTim::status = status(R"({"saya":{"level":{"staff":["5"]}}})");
        Beranda b;
        Tombol *t = lihat(*b.panel, "barisRingkasan");
        t->klik();
        QTRY_COMPARE(kavera.server.jumlah("/api/alarm/KRS"), 1);
        // The same address serves the marking of reports; the query is what makes this request one
        // for the summary.
        QCOMPARE(kavera.terakhirKe("/api/alarm/KRS").query, QByteArray("ringkasan=1"));
        if (terbaca) {
            QTRY_VERIFY(jendelaTerbuka<LayarRingkasan>());
            QVERIFY(jendelaTerbuka<LayarRingkasan>()->findChild<QWidget *>(QStringLiteral("kartuSaya")));
            QVERIFY(snack::sekarang(b.panel).isEmpty());
        } else {
            QTRY_COMPARE(snack::sekarang(b.panel), QStringLiteral("Ringkasan minggu ini belum bisa dimuat."));
            QVERIFY(!jendelaTerbuka<LayarRingkasan>());
        }
        // The button has to be free again after either outcome, or the user could not try once
        // more.
        QVERIFY(!t->sibuk());
    }

    // A panel that goes while its summary is being read is left alone by the answer.
    void ringkasanSetelahPanelPergi()
    {
        uji::KaveraUji kavera;
        auto pintu = std::make_shared<uji::PintuUji>();
        JawabanUji j = JawabanUji::json(R"({"status":false})", 500);
        j.pintu = pintu;
        kavera.server.jawab("/api/alarm/KRS", j);
        AlarmTim::status = status(R"({"saya":{"level":{"am":["5"]}}})");
        // Held by a pointer so that the panel can be destroyed in the middle of the test, while
        // its request is open.
        auto b = std::make_unique<Beranda>();
        Tombol *t = lihat(*b->panel, "barisRingkasan");
        t->klik();
        // Busy at once, before the event loop runs again, and that is what makes the second press
        // below do nothing.
        QVERIFY(t->sibuk());
        t->klik(); // a second press while reading sends nothing more
        QTRY_COMPARE(kavera.server.jumlah("/api/alarm/KRS"), 1);
        // The button goes with the panel, so `t` must not be used from here on.
        b.reset();
        pintu->buka();
        QVERIFY(uji::tungguJaringanSepi());
        uji::tenang();
        // Still one request: neither the ignored press nor the late failure has sent another.
        QCOMPARE(kavera.server.jumlah("/api/alarm/KRS"), 1);
    }

    // Today's progress rebuilds the panel; a change of the rows grows its height over 300 ms
    // from the top, not at once.
    void tinggiMengikuti()
    {
        TugasHariIni::progres = TugasHariIni::Pasangan{1, 4};
        AlarmTim::status = status(R"({"saya":{"level":{"staff":["5"]}}})");
        Beranda b;
        QCOMPARE(teks(baris(*b.panel, "barisStaff"), "label"), QStringLiteral("ALARM AKTIF"));
        TugasHariIni::progres = TugasHariIni::Pasangan{4, 4};
        QTRY_COMPARE(teks(baris(*b.panel, "barisStaff"), "label"), QStringLiteral("TARGET TERCAPAI"));
        // The height has to be at rest before it is taken as the starting point; otherwise the
        // growth of the earlier rebuild would mix with the one measured below.
        QTRY_COMPARE(b.panel->height(), b.panel->tinggiTujuan());
        const int awal = b.panel->height();

        // From here the test moves the animation time itself through maju(), so the heights
        // halfway do not depend on how fast the machine is.
        uji::JamAnimasi jamAnimasi;
        AlarmTim::status = status(R"({"saya":{"level":{"staff":["5"],"pimpro":["5"],"am":["5"]}}})");
        uji::tenang();
        // Staff, Pimpro, Area Manager and the summary row. The rows are there at once; it is the
        // panel's height that lags behind.
        QCOMPARE(baris(*b.panel).size(), 4);
        const int tujuan = b.panel->tinggiTujuan();
        QVERIFY(tujuan > awal);
        QCOMPARE(b.panel->height(), awal);
        // 150 of 300 ms, so the height must lie strictly between the two ends; the next 200 ms
        // bring it to 350, past the end, where it must stop exactly at the target.
        jamAnimasi.maju(150);
        QVERIFY(b.panel->height() > awal);
        QVERIFY(b.panel->height() < tujuan);
        jamAnimasi.maju(200);
        QCOMPARE(b.panel->height(), tujuan);
    }

    void gambar();
};

// The panel's states, light and dark, wide and narrow, for a look by eye (LOTWISE_GAMBAR).
void PanelAlarmTest::gambar()
{
    const QString folder = uji::folderGambar();
    if (folder.isEmpty())
        QSKIP("LOTWISE_GAMBAR not set");
    const QList<std::pair<QString, QByteArray>> keadaan{
        {QStringLiteral("staff"), R"({"saya":{"level":{"staff":["5"]}},"hari_ini":{"tunda":1}})"},
        {QStringLiteral("tunda_habis"), R"({"saya":{"level":{"staff":["5"]}},"hari_ini":{"tunda":3}})"},
        {QStringLiteral("pimpro"), kLaporan},
        {QStringLiteral("semua"),
         R"({"saya":{"level":{"staff":["5"],"pimpro":["5"],"am":["5"]}},"laporan":{"am":[{"kunci":"x","nama":"Eko"}]}})"},
    };
    // 1 of 4 tasks, kept for every picture, so the staff row differs only through the status.
    TugasHariIni::progres = TugasHariIni::Pasangan{1, 4};
    for (bool gelap : {false, true}) {
        // The theme is set before the panel of each picture is built.
        uji::terapkanTema(gelap);
        for (int lebar : {720, 360}) {
            for (const auto &[nama, json] : keadaan) {
                AlarmTim::status = status(json);
                Beranda b;
                b.jendela.resize(lebar, 520);
                b.jendela.setAutoFillBackground(true);
                uji::tenang();
                // The picture is taken once the height has settled; during the growth the rows
                // would be cut off.
                QTRY_COMPARE(b.panel->height(), b.panel->tinggiTujuan());
                // Two themes, two widths and four states give sixteen files, and all three parts
                // are in the name so that none overwrites another.
                b.jendela.grab().save(folder +
                                      QStringLiteral("/panel_alarm_%1_%2_%3.png")
                                          .arg(nama, lebar > 400 ? QStringLiteral("lebar") : QStringLiteral("sempit"),
                                               gelap ? QStringLiteral("gelap") : QStringLiteral("terang")));
            }
        }
    }
    // Back to the default theme, since the loop ends on the dark one.
    uji::terapkanTema();
}

QTEST_MAIN(PanelAlarmTest)
#include "panel_alarm_test.moc"
