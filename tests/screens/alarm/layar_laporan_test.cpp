// The supervisor report window, the weekly summary window and the test views: what they show
// from the sample data and from given records, the project names that arrive late, and which of
// them a back action closes.
#include <QApplication>
#include <QObject>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "kavera_uji.h"
#include "screens/alarm/layar_alarm_screen.h"
#include "screens/alarm/layar_laporan.h"
#include "services/alarm_tim.h"
#include "services/contoh_alarm.h"
#include "services/peran.h"
#include "sesi_contoh.h"
#include "tema_uji.h"
#include "uji.h"
#include "utils/jam.h"
#include "widgets/kontrol.h"
#include "widgets/permukaan.h"
#include "widgets/tooltip_polos.h"

// Lets a CatatanHari travel in a QVariant, which is how tandaHari_data() hands its records to
// tandaHari(). The macro has to stand at global scope, outside any namespace, and ahead of the
// first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(lotwise::CatatanHari)

using namespace lotwise;
using lotwise::uji::JawabanUji;
using lotwise::uji::tunggu;

namespace {

// 4 January 2027 is a Monday.
const QDate kSenin(2027, 1, 4);

// The ids are strings, as in LaporanStaff::proyek. The second name mixes upper and lower case so
// that title-casing shows: "griya ASRI residence" has to come out as "Griya Asri Residence". There
// is no id 9, which ujiAm() relies on for a project without a name.
const QByteArray kProyek =
    R"({"status":true,"daftarProyek":[{"prj_id":"2","prj_nm":"TAMAN INDAH"},{"prj_id":"5","prj_nm":"griya ASRI residence"}]})";

// The texts of the TeksTema named `nama` under `w`, in creation order.
QStringList teks(const QWidget *w, const QString &nama)
{
    QStringList r;
    // The search goes through all descendants. isHidden() is asked and not isVisible(), because
    // several tests build a window without showing it, and every child of such a window counts as
    // not visible. A text inside a hidden container is still returned, since only the text's own
    // flag is read.
    for (const TeksTema *t : w->findChildren<TeksTema *>(nama))
        if (!t->isHidden())
            r << t->teks();
    return r;
}

// Demands exactly one text of that name. Any other number comes back as a marker such as "<0
// teks>" or "<2 teks>", so a failed compare prints the count, and a missing text cannot pass for
// one that is present but empty.
QString satu(const QWidget *w, const QString &nama)
{
    const QStringList t = teks(w, nama);
    return t.size() == 1 ? t.first() : QStringLiteral("<%1 teks>").arg(t.size());
}

// The report lines, with the same hidden check as teks(). The pointers hold only until the window
// redraws its lines, so a test that waits for project names has to call this again afterwards.
QList<QWidget *> baris(const QWidget *w)
{
    QList<QWidget *> r;
    for (QWidget *b : w->findChildren<QWidget *>(QStringLiteral("barisLaporan")))
        if (!b->isHidden())
            r << b;
    return r;
}

QString teksPita(const QWidget *w)
{
    // The banner's words are read from its "teks" property, not from a child text. A banner
    // without that property gives an empty string, which differs from the marker for no banner at
    // all.
    const QWidget *p = w->findChild<QWidget *>(QStringLiteral("pita"));
    return p ? p->property("teks").toString() : QStringLiteral("<tanpa pita>");
}

QString labelUtama(const QWidget *w)
{
    // A missing button becomes a marker in the compare instead of a null pointer that would end
    // the whole run.
    const Tombol *b = w->findChild<Tombol *>(QStringLiteral("tombolUtama"));
    return b ? b->label() : QStringLiteral("<tanpa tombol>");
}

// A report line with fixed figures, 1 of 4 tasks and 3 snoozes, so it reads "Kasir · 1 dari 4
// tugas selesai · menunda 3×" wherever no project name is known. The key doubles as the id; tests
// that pass several lines give each its own.
LaporanStaff laporan(const QString &kunci, const QString &nama, const QString &proyek)
{
    LaporanStaff l;
    l.kunci = kunci;
    l.id = kunci;
    l.nama = nama;
    l.proyek = proyek;
    l.divisi = DivisiAlarm::kasir;
    l.selesai = 1;
    l.total = 4;
    l.tunda = 3;
    l.buka = true;
    return l;
}

// One day's record. `beres` is given apart from the counts and is not worked out from them, so a
// row has to state both consistently. The defaults mean no "no work" reason and no follow-ups.
CatatanHari hari(bool buka, int selesai, int total, bool beres, const QString &tidakAda = {}, int tindakLanjut = 0)
{
    CatatanHari c;
    c.buka = buka;
    c.selesai = selesai;
    c.total = total;
    c.beres = beres;
    c.tidakAda = tidakAda;
    c.tindakLanjut = tindakLanjut;
    return c;
}

// A player in place of the audio device: what it was asked to play, and whether it still plays.
struct CatatanSuara {
    int putar = 0;
    int henti = 0;
    // Starts at a value outside any real volume, so a compare in suara() cannot pass unless
    // putar() has stored one.
    qreal volume = -1;
};

// Stands in for the sound output through SuaraAlarm's factory. The factory gives the player away
// as a unique_ptr, so the test keeps no hold on it and reads the shared record instead.
class PemutarUji : public SuaraAlarm::Pemutar {
public:
    explicit PemutarUji(std::shared_ptr<CatatanSuara> c)
        : _c(std::move(c))
    {
    }
    // The address of the sound is ignored; the number of starts and the last volume are what
    // suara() compares.
    void putar(const QUrl &, qreal volume) override
    {
        ++_c->putar;
        _c->volume = volume;
    }
    void henti() override { ++_c->henti; }

private:
    // Shared with the test, so the counts can still be read after the window and its player are
    // gone.
    std::shared_ptr<CatatanSuara> _c;
};

} // namespace

// Each slot runs between init() and cleanup(), once per data row where a _data slot of the same
// name exists. The server is a local of the test that needs one, so it is already gone when
// cleanup() runs; the clock, the alarm state and the player factory are global and are put back
// there.
class LayarLaporanTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A failure here makes QTest skip every test of the class, so no text is compared without
        // the fonts.
        QVERIFY(muatFont());
        uji::terapkanTema();
    }
    void init()
    {
        InfoAkun::bersihkan();
        // Wednesday 6 January 2027, 15:10, the third day of the sample week. Tests that depend on
        // another day or hour set the clock again in their own body, and this line brings it back
        // for the next one.
        jam::aturUji([] { return QDateTime(kSenin.addDays(2), QTime(15, 10)); });
    }
    void cleanup()
    {
        // The wait comes before the resets, so requests still under way end while the test's clock
        // and alarm state are in force and cannot reach into the next test.
        QVERIFY(uji::tungguJaringanSepi());
        jam::aturUji({});
        AlarmTim::reset();
        // Drops the factory that suara() installs; without this, later windows would keep counting
        // into that test's record.
        SuaraAlarm::aturPemutarUji({});
    }

    // The Pimpro test: one line, new, its state line under the default settings.
    void ujiPimpro()
    {
        // Declared before the window, here and in the other tests, because locals are destroyed in
        // reverse order: the window goes first, while the server it may be asking still exists.
        uji::KaveraUji kavera;
        std::unique_ptr<JendelaAlarm> w(
            tunggu(layarUji(uji::sesiKasir(), KonfigAlarm{}, JenisUji::pimpro, QStringLiteral("Admin Proyek"))));
        // layarUji() gives the base type for every kind of test, so the cast is what proves that
        // the report window was chosen.
        QVERIFY(qobject_cast<LayarLaporan *>(w.get()));
        QCOMPARE(w->tema().pita, QStringLiteral("LAPORAN PIMPRO"));
        QCOMPARE(teksPita(w.get()), QStringLiteral("UJI COBA DARI ADMIN · LAPORAN PIMPRO"));
        QCOMPARE(satu(w.get(), QStringLiteral("judul")), QStringLiteral("1 staff menunda alarm"));
        QCOMPARE(satu(w.get(), QStringLiteral("keterangan")),
                 QStringLiteral("Sudah menunda 3× dan tugas hari ini belum selesai. Mohon ditindaklanjuti."));
        const QList<QWidget *> b = baris(w.get());
        QCOMPARE(b.size(), 1);
        QCOMPARE(satu(b[0], QStringLiteral("nama")), QStringLiteral("Contoh Staff Kasir"));
        // The sample line carries no project name, so the division is followed directly by the
        // progress.
        QCOMPARE(satu(b[0], QStringLiteral("keadaan")), QStringLiteral("Kasir · 1 dari 4 tugas selesai · menunda 3×"));
        QVERIFY(b[0]->findChild<QWidget *>(QStringLiteral("baru")));
        QCOMPARE(labelUtama(w.get()), QStringLiteral("Saya tindak lanjuti"));
        QCOMPARE(satu(w.get(), QStringLiteral("catatan")),
                 QStringLiteral("Alarm berbunyi lagi bila ada staff baru yang perlu ditindaklanjuti."));
        // Only its button closes it: the back action is refused.
        QSignalSpy tutup(w.get(), &JendelaAlarm::ditutup);
        // keyClick delivers the key before it returns, so the count on the next line can be
        // compared at once, without waiting.
        QTest::keyClick(w.get(), Qt::Key_Escape);
        QCOMPARE(tutup.size(), 0);
        w->findChild<Tombol *>(QStringLiteral("tombolUtama"))->klik();
        QCOMPARE(tutup.size(), 1);
        // The signal carries an optional result. The first index picks the emission and the second
        // its argument; closing a report must hand over an empty one, as nothing was chosen or
        // snoozed.
        QVERIFY(!tutup.first().first().value<std::optional<HasilAlarm>>());
    }

    // The Area Manager test: both lines; the second has no project name when the project is
    // unknown.
    void ujiAm()
    {
        uji::KaveraUji kavera;
        kavera.server.jawab("/api/Ctrl_11800_list/list_proyek", JawabanUji::json(kProyek));
        KonfigAlarm k;
        k.batasAm = QStringLiteral("16:45");
        // Project 9 has no name here and is not in the server's list either, so neither source can
        // supply one for the lines.
        k.proyek = {ProyekAlarm{QStringLiteral("9"), {}}};
        std::unique_ptr<JendelaAlarm> w(tunggu(layarUji(uji::sesiKasir(), k, JenisUji::am)));
        auto *l = qobject_cast<LayarLaporan *>(w.get());
        QVERIFY(l);
        QCOMPARE(w->tema().pita, QStringLiteral("LAPORAN AREA MANAGER"));
        QCOMPARE(teksPita(w.get()), QStringLiteral("UJI COBA · LAPORAN AREA MANAGER"));
        QCOMPARE(satu(w.get(), QStringLiteral("judul")), QStringLiteral("2 staff belum mengisi"));
        QCOMPARE(satu(w.get(), QStringLiteral("keterangan")),
                 QStringLiteral("Sampai pukul 16:45 tugas hari ini mereka belum selesai."));
        // Waits until the project answer has been dealt with. Before that every line lacks a
        // project name, and the compare below would prove nothing about an unknown project.
        QTRY_VERIFY(l->namaProyek());
        const QList<QWidget *> b = baris(w.get());
        QCOMPARE(b.size(), 2);
        QCOMPARE(satu(b[1], QStringLiteral("nama")), QStringLiteral("Contoh Staff Teknik"));
        // For someone who has not opened the app, this sentence takes the place of both the
        // progress and the snooze count.
        QCOMPARE(satu(b[1], QStringLiteral("keadaan")), QStringLiteral("Teknik · Belum membuka aplikasi hari ini"));
        QVERIFY(!b[1]->findChild<QWidget *>(QStringLiteral("baru")));
    }

    // The project names come from the projects the user may open, title-cased, and the lines are
    // redrawn when they arrive; without them the lines show no project.
    void namaProyek_data()
    {
        QTest::addColumn<JawabanUji>("jawaban");
        QTest::addColumn<QString>("keadaan");
        // The plain literal is stored as a QString, which matches the column type; QTest converts
        // it. Here project 5 is found, and its name lands between the division and the progress.
        QTest::newRow("terbaca") << JawabanUji::json(kProyek)
                                 << "Kasir · Griya Asri Residence · 1 dari 4 tugas selesai · menunda 3×";
        QTest::newRow("gagal") << JawabanUji::json(R"({"status":false,"message":"Sesi habis"})", 500)
                               << "Kasir · 1 dari 4 tugas selesai · menunda 3×";
    }
    void namaProyek()
    {
        QFETCH(JawabanUji, jawaban);
        QFETCH(QString, keadaan);
        uji::KaveraUji kavera;
        // The gate holds the server's answer back until buka(), which lets the test look at the
        // lines as they stand before any name is known.
        auto pintu = std::make_shared<uji::PintuUji>();
        jawaban.pintu = pintu;
        kavera.server.jawab("/api/Ctrl_11800_list/list_proyek", jawaban);
        // Built directly, not through layarUji(), so the lines are exactly the two given here: one
        // with a badly cased name, one with no name at all.
        LayarLaporan w(uji::sesiKasir(), LevelAlarm::pimpro,
                       {laporan(QStringLiteral("k1"), QStringLiteral("BUDI santoso"), QStringLiteral("5")),
                        laporan(QStringLiteral("k2"), QString(), QStringLiteral("2"))},
                       KonfigAlarm{});
        QList<QWidget *> b = baris(&w);
        QCOMPARE(b.size(), 2);
        // The answer is still held, so both data rows begin from the same text without a project.
        QCOMPARE(satu(b[0], QStringLiteral("keadaan")), QStringLiteral("Kasir · 1 dari 4 tugas selesai · menunda 3×"));
        pintu->buka();
        // namaProyek() turns true for the failed answer too. It tells that the asking is over, not
        // that names were found, so it is the right thing to wait for in both rows.
        QTRY_VERIFY(w.namaProyek());
        uji::tenang();
        // Fetched again because the redraw may have replaced the widgets, and the earlier pointers
        // must not be used after it.
        b = baris(&w);
        QCOMPARE(b.size(), 2);
        QCOMPARE(satu(b[0], QStringLiteral("nama")), QStringLiteral("Budi Santoso"));
        QCOMPARE(satu(b[0], QStringLiteral("keadaan")), keadaan);
        // A line without a name keeps a "?" avatar and an empty name.
        QCOMPARE(satu(b[1], QStringLiteral("nama")), QString());
        QVERIFY(b[1]->findChild<QWidget *>(QStringLiteral("avatar")));
    }

    // A window closed before the project names arrive is left alone by their answer.
    void tutupSebelumNama()
    {
        uji::KaveraUji kavera;
        auto pintu = std::make_shared<uji::PintuUji>();
        JawabanUji j = JawabanUji::json(kProyek);
        j.pintu = pintu;
        kavera.server.jawab("/api/Ctrl_11800_list/list_proyek", j);
        auto *w = new LayarLaporan(uji::sesiKasir(), LevelAlarm::am,
                                   {laporan(QStringLiteral("k1"), QStringLiteral("Budi"), QStringLiteral("5"))},
                                   KonfigAlarm{});
        // The request has to be on its way before the window is deleted; otherwise the test would
        // pass without an answer ever coming in late.
        QTRY_COMPARE(kavera.server.jumlah("/api/Ctrl_11800_list/list_proyek"), 1);
        delete w;
        // The answer is let go only now, when its window no longer exists. Nothing is compared
        // afterwards: the test passes when the network falls quiet and the pending events run
        // without touching the deleted window.
        pintu->buka();
        QVERIFY(uji::tungguJaringanSepi());
        uji::tenang();
    }

    // The summary test on a Wednesday without a server summary: the sample week of three days.
    void ringkasanContohRabu()
    {
        uji::KaveraUji kavera;
        // The failed answer is what makes the window fall back on the sample week, so the figures
        // below come from the sample and not from the server.
        kavera.server.jawab("/api/alarm/KRS", JawabanUji::json(R"({"status":false})", 500));
        std::unique_ptr<JendelaAlarm> w(
            tunggu(layarUji(uji::sesiKasir(), KonfigAlarm{}, JenisUji::ringkasan, QStringLiteral("Yoga Pratama"))));
        QVERIFY(qobject_cast<LayarRingkasan *>(w.get()));
        QCOMPARE(kavera.terakhirKe("/api/alarm/KRS").query, QByteArray("ringkasan=1"));
        // The sender is cut to the first name in capitals: "Yoga Pratama" gives "YOGA", as "Admin
        // Proyek" gives "ADMIN" in the other tests.
        QCOMPARE(teksPita(w.get()), QStringLiteral("UJI COBA DARI YOGA · RINGKASAN MINGGUAN"));
        QCOMPARE(satu(w.get(), QStringLiteral("judul")), QStringLiteral("Minggu ini, Sari"));
        // The weekday and the year are written on the closing date alone.
        QCOMPARE(satu(w.get(), QStringLiteral("rentang")), QStringLiteral("4 Januari – Rabu, 6 Januari 2027"));

        const QWidget *saya = w->findChild<QWidget *>(QStringLiteral("kartuSaya"));
        QVERIFY(saya);
        // These agree with the day tooltips checked further down: Monday and Wednesday are
        // reached, so 2/3, and the follow-ups 6 + 3 + 4 make 13.
        QCOMPARE(teks(saya, QStringLiteral("angka")),
                 (QStringList{QStringLiteral("2/3"), QStringLiteral("13"), QStringLiteral("3×")}));
        QCOMPARE(teks(saya, QStringLiteral("keteranganAngka")),
                 (QStringList{QStringLiteral("hari target\ntercapai"), QStringLiteral("item\nditindaklanjuti"),
                              QStringLiteral("alarm\nditunda")}));
        QCOMPARE(teks(saya, QStringLiteral("okeGagal")),
                 QStringList{QStringLiteral("1× \"Oke, saya kerjakan\" tanpa progres (dihitung tunda)")});
        QVERIFY(teks(saya, QStringLiteral("tidakAda")).isEmpty());
        QCOMPARE(teks(saya, QStringLiteral("alasan")),
                 QStringList{QStringLiteral("Alasan: Konsumen belum transfer (2×)")});

        // The search starts at the large row inside the own card, because the team card has marks
        // of the same name and would add to the count.
        const QWidget *besar = saya->findChild<QWidget *>(QStringLiteral("deretBesar"));
        QVERIFY(besar);
        QCOMPARE(teks(besar, QStringLiteral("namaHari")),
                 (QStringList{QStringLiteral("Sen"), QStringLiteral("Sel"), QStringLiteral("Rab")}));
        QStringList tip;
        for (const UbinIkon *t : besar->findChildren<UbinIkon *>(QStringLiteral("tandaHari")))
            tip << t->toolTip();
        QCOMPARE(tip.size(), 3);
        // The expected words pass through the same helper as the window's tooltip, so the test
        // depends on the words and not on the form the helper gives them.
        QCOMPARE(tip[0], teksTooltipPolos(QStringLiteral("Senin, 4 Januari 2027 · tercapai · 6 tindak lanjut")));
        QCOMPARE(tip[1], teksTooltipPolos(QStringLiteral("Selasa, 5 Januari 2027 · 3/4 tugas · 3 tindak lanjut")));
        QCOMPARE(tip[2], teksTooltipPolos(QStringLiteral("Rabu, 6 Januari 2027 · tercapai · 4 tindak lanjut")));

        QCOMPARE(satu(w.get(), QStringLiteral("kepalaTim")), QStringLiteral("TIM · 1 STAFF"));
        const QWidget *tim = w->findChild<QWidget *>(QStringLiteral("kartuTim"));
        QVERIFY(tim);
        QCOMPARE(satu(tim, QStringLiteral("nama")), QStringLiteral("Contoh Staff"));
        QCOMPARE(satu(tim, QStringLiteral("keterangan")),
                 QStringLiteral("Kasir · 1/3 hari tercapai · 7 tindak lanjut · tunda 3× · oke tanpa progres 1×"));
        // The team card shows a mark for each day of the same three-day week.
        QCOMPARE(tim->findChildren<UbinIkon *>(QStringLiteral("tandaHari")).size(), 3);
        QCOMPARE(labelUtama(w.get()), QStringLiteral("Tutup"));

        // Unlike the report window, a back action closes it.
        QSignalSpy tutup(w.get(), &JendelaAlarm::ditutup);
        QTest::keyClick(w.get(), Qt::Key_Escape);
        QCOMPARE(tutup.size(), 1);
    }

    // A summary the server gives is shown instead of the sample week; with neither an own entry
    // nor team entries only the empty line and the close button remain. On a Saturday the close
    // button wishes a good weekend.
    void ringkasanServer()
    {
        // Replaces the Wednesday from init() with a Saturday, on which the close button's label
        // changes.
        jam::aturUji([] { return QDateTime(kSenin.addDays(5), QTime(11, 30)); });
        uji::KaveraUji kavera;
        // The staff list is empty but a day is listed, and that is enough for the answer to count
        // as a summary. It has to be shown as an empty week and must not be swapped for the
        // sample, which has both cards.
        kavera.server.jawab(
            "/api/alarm/KRS",
            JawabanUji::json(R"({"status":true,"dari":"2027-01-04T00:00:00","sampai":"2027-01-09T00:00:00",)"
                             R"("tanggal":[{"tanggal":"2027-01-04","alarm":true}],"staff":[]})"));
        std::unique_ptr<JendelaAlarm> w(tunggu(layarUji(uji::sesiKasir(), KonfigAlarm{}, JenisUji::ringkasan)));
        QCOMPARE(satu(w.get(), QStringLiteral("rentang")), QStringLiteral("4 Januari – Sabtu, 9 Januari 2027"));
        QCOMPARE(satu(w.get(), QStringLiteral("kosong")), QStringLiteral("Belum ada catatan alarm minggu ini."));
        // Neither card may exist at all; a hidden one would be found here and fail the test.
        QVERIFY(!w->findChild<QWidget *>(QStringLiteral("kartuSaya")));
        QVERIFY(!w->findChild<QWidget *>(QStringLiteral("kartuTim")));
        QVERIFY(teks(w.get(), QStringLiteral("kepalaTim")).isEmpty());
        QCOMPARE(labelUtama(w.get()), QStringLiteral("Tutup — selamat berakhir pekan"));
    }

    // Each day's mark, first match wins, and its tooltip.
    void tandaHari_data()
    {
        QTest::addColumn<QString>("tanggal");
        QTest::addColumn<bool>("alarm");
        QTest::addColumn<CatatanHari>("catatan");
        QTest::addColumn<QString>("ikon");
        QTest::addColumn<QString>("tooltip");
        // The record says the target was reached, yet the day has no alarm, and that is decided
        // first: the mark is "weekend", not "check".
        QTest::newRow("bukan hari alarm") << "2027-01-09" << false << hari(true, 4, 4, true) << "weekend"
                                          << "Sabtu, 9 Januari 2027 · tanpa alarm";
        // Holds a "no work" reason as well as a reached target, which shows that reaching the
        // target wins over the reason.
        QTest::newRow("tercapai") << "2027-01-04" << true << hari(true, 4, 4, true, QStringLiteral("x"), 2) << "check"
                                  << "Senin, 4 Januari 2027 · tercapai · 2 tindak lanjut";
        // The app was opened and 1 of 4 tasks is done, but the reason goes before the count, and
        // the tooltip leaves the figures out.
        QTest::newRow("tidak ada pekerjaan")
            << "2027-01-05" << true << hari(true, 1, 4, false, QStringLiteral("Menunggu bank")) << "do_not_disturb_on"
            << "Selasa, 5 Januari 2027 · tidak ada pekerjaan";
        QTest::newRow("dibuka") << "2027-01-06" << true << hari(true, 1, 4, false, {}, 1) << "close"
                                << "Rabu, 6 Januari 2027 · 1/4 tugas · 1 tindak lanjut";
        // With the app not opened, the tooltip says so instead of showing "0/0 tugas".
        QTest::newRow("tidak dibuka") << "2027-01-07" << true << hari(false, 0, 0, false) << "remove"
                                      << "Kamis, 7 Januari 2027 · belum membuka aplikasi";
        // A date that cannot be read is shown as it came, and the day still gets its mark from the
        // record.
        QTest::newRow("tanggal tak terbaca") << "pekan-1" << true << hari(false, 0, 0, false) << "remove"
                                             << "pekan-1 · belum membuka aplikasi";
    }
    void tandaHari()
    {
        QFETCH(QString, tanggal);
        QFETCH(bool, alarm);
        QFETCH(CatatanHari, catatan);
        QFETCH(QString, ikon);
        QFETCH(QString, tooltip);
        RingkasanMinggu m;
        m.dari = QDateTime(kSenin, QTime(0, 0));
        // The range starts and ends on the same day, whatever the row's own date is; the marks
        // follow the list of days and not these two ends.
        m.sampai = m.dari;
        m.tanggal = {{tanggal, alarm}};
        RingkasanStaff saya;
        saya.saya = true;
        saya.nama = QStringLiteral("Sari");
        // The record is tied to its day by the date text, so the same string has to be used here
        // and in `tanggal`, even when it is no date at all.
        saya.hari = {{tanggal, catatan}};
        // The copy differs only in not being the user's own entry, which sends it to a team card.
        // One record is so drawn by both layouts, and the two marks have to agree.
        RingkasanStaff lain = saya;
        lain.saya = false;
        m.staff = {saya, lain};
        LayarRingkasan w(uji::sesiKasir(), m);
        const QList<UbinIkon *> tanda = w.findChildren<UbinIkon *>(QStringLiteral("tandaHari"));
        QCOMPARE(tanda.size(), 2); // the large row and the team card's small one
        for (const UbinIkon *t : tanda) {
            QCOMPARE(t->ikon(), ikon);
            QCOMPARE(t->toolTip(), teksTooltipPolos(tooltip));
        }
        const QString namaHari = satu(&w, QStringLiteral("namaHari"));
        // The weekday over the mark is empty exactly for the unreadable date. satu() still
        // requires the text to be there, since a missing one would return a marker that is not
        // empty.
        QCOMPARE(namaHari.isEmpty(), tanggal == QStringLiteral("pekan-1"));
    }

    // Five reasons show the three counted most and " · …"; a team card leaves out the parts that
    // are zero.
    void alasanDanKartuTim()
    {
        RingkasanMinggu m;
        m.dari = QDateTime(kSenin, QTime(0, 0));
        m.sampai = m.dari.addDays(1);
        m.tanggal = {{QStringLiteral("2027-01-04"), true}, {QStringLiteral("2027-01-05"), true}};
        RingkasanStaff banyak;
        banyak.nama = QStringLiteral("dewi LESTARI");
        banyak.divisi = DivisiAlarm::kpr;
        CatatanHari c = hari(true, 1, 2, false);
        // Given out of order on purpose. By count they run b 5, d 4, e 3, c 2, a 1; the first
        // three are shown, and c and a turn into the closing "…".
        c.alasan = {{QStringLiteral("a"), 1},
                    {QStringLiteral("b"), 5},
                    {QStringLiteral("c"), 2},
                    {QStringLiteral("d"), 4},
                    {QStringLiteral("e"), 3}};
        // Only Monday has a record although the week lists two alarm days. The days without a
        // record still count in the total, which gives 0/2 for this card and 1/2 for the other.
        banyak.hari = {{QStringLiteral("2027-01-04"), c}};
        // No division is set, so this card's line begins with the days and has no leading
        // separator.
        RingkasanStaff sedikit;
        sedikit.nama = QStringLiteral("eko");
        sedikit.hari = {{QStringLiteral("2027-01-04"), hari(true, 2, 2, true)}};
        m.staff = {banyak, sedikit};
        LayarRingkasan w(uji::sesiKasir(), m);
        QVERIFY(!w.findChild<QWidget *>(QStringLiteral("kartuSaya")));
        QCOMPARE(satu(&w, QStringLiteral("kepalaTim")), QStringLiteral("TIM · 2 STAFF"));
        const QList<QWidget *> kartu = w.findChildren<QWidget *>(QStringLiteral("kartuTim"));
        QCOMPARE(kartu.size(), 2);
        QCOMPARE(satu(kartu[0], QStringLiteral("nama")), QStringLiteral("Dewi Lestari"));
        // The zero snoozes are left out, but zero follow-ups are still written.
        QCOMPARE(satu(kartu[0], QStringLiteral("keterangan")),
                 QStringLiteral("Admin KPR · 0/2 hari tercapai · 0 tindak lanjut"));
        QCOMPARE(satu(kartu[0], QStringLiteral("alasan")), QStringLiteral("Alasan: b (5×) · d (4×) · e (3×) · …"));
        QCOMPARE(satu(kartu[1], QStringLiteral("keterangan")), QStringLiteral("1/2 hari tercapai · 0 tindak lanjut"));
        QVERIFY(teks(kartu[1], QStringLiteral("alasan")).isEmpty());
    }

    // The staff test windows: the staff alarm with no snooze used, or with all of them used (the
    // urgent window); as tests they carry the sender and never close themselves.
    void ujiStaff_data()
    {
        QTest::addColumn<int>("jenis");
        QTest::addColumn<QString>("pita");
        QTest::addColumn<QString>("judul");
        QTest::addColumn<QString>("judulTunda");
        // The kind is passed as a plain int, so QTest needs no registered type for the enum; the
        // test casts it back. The limit of 4 snoozes set in the test is the 4 in this row's
        // heading.
        QTest::newRow("staff") << int(JenisUji::staff) << "UJI COBA DARI ADMIN"
                               << "Hai, Sari 👋"
                               << "TUNDA — SISA 4× HARI INI";
        QTest::newRow("tunda habis") << int(JenisUji::tundaHabis) << "UJI COBA DARI ADMIN · URGENT"
                                     << "Alarm Berlanjut"
                                     << "TUNDA TIDAK TERSEDIA";
    }
    void ujiStaff()
    {
        QFETCH(int, jenis);
        QFETCH(QString, pita);
        QFETCH(QString, judul);
        QFETCH(QString, judulTunda);
        // After the end of the hours: a real alarm would close itself at once, a test stays.
        jam::aturUji([] { return QDateTime(kSenin.addDays(2), QTime(18, 0)); });
        KonfigAlarm k;
        k.maksTunda = 4;
        std::unique_ptr<JendelaAlarm> w(
            tunggu(layarUji(uji::sesiKasir(), k, JenisUji(jenis), QStringLiteral("Admin Proyek"))));
        QVERIFY(qobject_cast<LayarAlarm *>(w.get()));
        QSignalSpy tutup(w.get(), &JendelaAlarm::ditutup);
        // These windows name their parts with a "layarAlarm." prefix, so teksPita(), which looks
        // for "pita", cannot be used on them.
        QCOMPARE(w->findChild<QWidget *>(QStringLiteral("layarAlarm.pita"))->property("teks").toString(), pita);
        QCOMPARE(satu(w.get(), QStringLiteral("layarAlarm.judul")), judul);
        QCOMPARE(satu(w.get(), QStringLiteral("layarAlarm.judulTunda")), judulTunda);
        // Pending events are run first, so a window that wanted to close itself would have done it
        // by the time the signals are counted.
        uji::tenang();
        QCOMPARE(tutup.size(), 0);
    }

    // A long list opens with its first entries and grows by the button at its end: the summary's
    // team (the heading still counts everyone) and the report's lines, also after the project
    // names redraw them.
    void daftarPanjang()
    {
        // The sample week on a Saturday: its Thursday had no work.
        RingkasanMinggu m = contohRingkasan(uji::sesiKasir(), QDateTime(kSenin.addDays(5), QTime(12, 0)));
        // A copy, because appending to the list while holding a reference into it would leave the
        // reference dangling once the list grows. Entry 1 is the sample's team member; with the
        // 119 copies below the team is 120, and the user's own entry stays out of that count.
        const RingkasanStaff contoh = m.staff[1];
        for (int i = 1; i < 120; ++i)
            m.staff.append(contoh);
        LayarRingkasan r(uji::sesiKasir(), m);
        QCOMPARE(satu(&r, QStringLiteral("tidakAda")), QStringLiteral("1 hari tidak ada pekerjaan"));
        QCOMPARE(satu(&r, QStringLiteral("kepalaTim")), QStringLiteral("TIM · 120 STAFF"));
        // Searches anew on each call, as the number of cards changes with every press.
        auto kartuTim = [&r] { return r.findChildren<QWidget *>(QStringLiteral("kartuTim")).size(); };
        QCOMPARE(kartuTim(), 50);
        // n is the number of cards expected after the press: 50 grows to 100, then to 120. The
        // second label promises 20, what is left, and not a full step of 50.
        for (const int n : {100, 120}) {
            // Looked up again in each round, because the button of the round before may have been
            // replaced when the list grew.
            Tombol *lagi = r.findChild<Tombol *>(QStringLiteral("berikutnya"));
            QVERIFY(lagi);
            QCOMPARE(lagi->label(), n == 100 ? QStringLiteral("Tampilkan 50 staff berikutnya")
                                             : QStringLiteral("Tampilkan 20 staff berikutnya"));
            lagi->klik();
            uji::tenang();
            QCOMPARE(kartuTim(), n);
        }
        // With everything shown there is nothing left to open, so the button has to be gone.
        QVERIFY(!r.findChild<Tombol *>(QStringLiteral("berikutnya")));

        uji::KaveraUji kavera;
        // Keeps the names back until the list has been opened to its end, so that the redraw meets
        // a list already grown.
        auto pintu = std::make_shared<uji::PintuUji>();
        JawabanUji j = JawabanUji::json(kProyek);
        j.pintu = pintu;
        kavera.server.jawab("/api/Ctrl_11800_list/list_proyek", j);
        QList<LaporanStaff> lines;
        for (int i = 0; i < 60; ++i)
            lines << laporan(QString::number(i), QStringLiteral("Staff %1").arg(i), QStringLiteral("2"));
        LayarLaporan l(uji::sesiKasir(), LevelAlarm::pimpro, lines, KonfigAlarm{});
        QCOMPARE(satu(&l, QStringLiteral("judul")), QStringLiteral("60 staff menunda alarm"));
        QCOMPARE(baris(&l).size(), 50);
        l.findChild<Tombol *>(QStringLiteral("berikutnya"))->klik();
        uji::tenang();
        QCOMPARE(baris(&l).size(), 60);
        pintu->buka();
        QTRY_VERIFY(l.namaProyek());
        uji::tenang();
        const QList<QWidget *> b = baris(&l);
        // The redraw must keep how far the user had opened the list: 60 lines, not the 50 it
        // starts with.
        QCOMPARE(b.size(), 60);
        // The last line lies beyond the first 50, so its project name shows that lines added by
        // the button are redrawn too.
        QCOMPARE(satu(b.last(), QStringLiteral("keadaan")),
                 QStringLiteral("Kasir · Taman Indah · 1 dari 4 tugas selesai · menunda 3×"));
        QVERIFY(!l.findChild<Tombol *>(QStringLiteral("berikutnya")));
    }

    // The report rings from its set-up until it goes, quietly outside the working hours (a test
    // sent in the evening); the summary is silent.
    void suara_data()
    {
        QTest::addColumn<int>("hari");
        QTest::addColumn<QString>("jam");
        QTest::addColumn<qreal>("volume");
        // The first column counts days from Monday 4 January: 2 is Wednesday and 6 is Sunday the
        // 10th. Sunday is quiet even at 14:00, so the day decides as well as the hour.
        QTest::newRow("jam kerja") << 2 << "16:40" << SuaraAlarm::kVolumePenuh;
        QTest::newRow("malam") << 2 << "19:30" << SuaraAlarm::kVolumePelan;
        QTest::newRow("Minggu") << 6 << "14:00" << SuaraAlarm::kVolumePelan;
    }
    void suara()
    {
        QFETCH(int, hari);
        QFETCH(QString, jam);
        QFETCH(qreal, volume);
        const QDateTime sekarang(kSenin.addDays(hari), QTime::fromString(jam, QStringLiteral("HH:mm")));
        // The time is captured by value, as the clock function stays installed after this function
        // has returned and until cleanup().
        jam::aturUji([sekarang] { return sekarang; });
        auto c = std::make_shared<CatatanSuara>();
        // Installed before any window is built, because the report asks for its sound while it is
        // being constructed.
        SuaraAlarm::aturPemutarUji([c] { return std::make_unique<PemutarUji>(c); });
        {
            LayarRingkasan r(uji::sesiKasir(), contohRingkasan(uji::sesiKasir(), sekarang));
            // Checked while the summary is still open and before the report exists, so a sound
            // here could only be the summary's.
            QCOMPARE(c->putar, 0);
        }
        {
            auto *l = new LayarLaporan(uji::sesiKasir(), LevelAlarm::am, contohLaporan(KonfigAlarm{}), KonfigAlarm{});
            QCOMPARE(c->putar, 1);
            QCOMPARE(c->volume, volume);
            // Closing and then deleting has to stop the sound once in all; a second stop from the
            // destructor would make the count 2.
            l->tutup();
            delete l;
            QCOMPARE(c->henti, 1);
        }
    }

    void gambar();
};

// The report (Pimpro and Area Manager) and the summary, wide and narrow, for a look by eye
// (LOTWISE_GAMBAR).
void LayarLaporanTest::gambar()
{
    // An empty folder name skips the test, so ordinary runs write no pictures.
    const QString folder = uji::folderGambar();
    if (folder.isEmpty())
        QSKIP("LOTWISE_GAMBAR not set");
    uji::KaveraUji kavera;
    kavera.server.jawab("/api/Ctrl_11800_list/list_proyek", JawabanUji::json(kProyek));
    // A failed summary gives the sample week, so the picture does not hang on server data.
    kavera.server.jawab("/api/alarm/KRS", JawabanUji::json(R"({"status":false})", 500));
    KonfigAlarm k;
    // Project 5 is configured without a name, so the name in the picture has to come from the
    // server's list.
    k.proyek = {ProyekAlarm{QStringLiteral("5"), {}}};
    for (const QSize &ukuran : {QSize(1200, 820), QSize(420, 820)}) {
        const QString lebar = ukuran.width() > 720 ? QStringLiteral("lebar") : QStringLiteral("sempit");
        for (JenisUji j : {JenisUji::pimpro, JenisUji::am, JenisUji::ringkasan}) {
            std::unique_ptr<JendelaAlarm> w(tunggu(layarUji(uji::sesiKasir(), k, j, QStringLiteral("Admin Proyek"))));
            // The picture waits for the project names. The summary is not a LayarLaporan, so the
            // cast gives null and nothing is waited for.
            if (auto *l = qobject_cast<LayarLaporan *>(w.get()))
                QTRY_VERIFY(l->namaProyek());
            w->resize(ukuran);
            w->show();
            uji::tenang();
            // Leaves time for painting and short animations to settle before the window is
            // grabbed.
            QTest::qWait(200);
            // Two widths times three kinds make six files; the kind's code and the width keep the
            // names apart.
            w->grab().save(folder + QStringLiteral("/alarm_%1_%2.png").arg(jenis_uji::kode(j), lebar));
        }
    }
}

// Supplies main() with a QApplication. The moc output is included after it because the Q_OBJECT
// class is declared in this source file and not in a header.
QTEST_MAIN(LayarLaporanTest)
#include "layar_laporan_test.moc"
