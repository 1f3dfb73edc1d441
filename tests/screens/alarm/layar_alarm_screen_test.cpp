/*
 * Tests the full-screen alarm window by building it from a made-up session and status, pressing
 * its buttons and keys, and checking the answer its coroutine hands back. A settable clock, a
 * recording sound player and a local server stand in for time, audio and network; init() installs
 * the per-test fakes before a window exists, because the window starts ringing in its constructor.
 * Parts of the window are found by object name, so a renamed object shows up here as a missing
 * widget. Tests that need the answer go through buka(), which starts the wait and returns a record
 * that fills in later, while others inspect a window on the stack. cleanup() destroys the main
 * window first and takes the fakes away last.
 */
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QtEndian>

#include <boost/json.hpp>

#include <memory>
#include <optional>

#include "json_uji.h"
#include "screens/alarm/kit_alarm.h"
#include "screens/alarm/layar_alarm_screen.h"
#include "services/alamat.h"
#include "services/alarm_tim.h"
#include "services/tugas_hari_ini.h"
#include "tema_uji.h"
#include "test_server.h"
#include "uji.h"
#include "utils/jam.h"
#include "widgets/kontrol.h"

using namespace lotwise;
using lotwise::uji::JawabanUji;
using lotwise::uji::PintuUji;

namespace bj = boost::json;

namespace {

// The path under which the server queues answers and counts requests. The session below holds the
// company as "krs" while the path has it in capitals.
const QByteArray kJalur = "/api/alarm/KRS";
// A Monday: a work day under the default settings.
const QDate kSenin(2027, 1, 4);

// The defaults matter to the expected texts: the first word of the name is the "Rina" in the
// titles.
UserSession sesi(const QString &nama = QStringLiteral("Rina Wulandari"), const QString &user = QStringLiteral("kasir"))
{
    UserSession s;
    s.token = QStringLiteral("aaa.bbb.ccc");
    s.username = user;
    s.namaKaryawan = nama;
    s.idKaryawan = QStringLiteral("1001");
    s.company = QStringLiteral("krs");
    return s;
}

// A staff member's status with `tunda` snoozes used of `maks`, an acknowledgement that went
// without progress at `okeGagal`, and the snooze lengths `tunda`.
StatusAlarmTim status(int tunda, int maks = 3, std::optional<QDateTime> okeGagal = std::nullopt,
                      QList<int> panjang = {15, 30, 60})
{
    StatusAlarmTim s;
    s.konfigurasi.maksTunda = maks;
    // The list keeps the order given here, which labelTunda() relies on when it compares the
    // button labels.
    s.konfigurasi.tunda = std::move(panjang);
    s.level[std::size_t(LevelAlarm::staff)] = QStringList{QStringLiteral("GAR")};
    // The day's state is a JSON object, so the window gets its counts by key, as it would from a
    // server answer.
    s.hariIni["tunda"] = tunda;
    // The key is left out altogether when no time is given, so "no acknowledgement" means an
    // absent key and not an empty value. Qt::ISODate writes whole seconds, which loses nothing
    // here because the test clock has no milliseconds.
    if (okeGagal)
        s.hariIni["oke_gagal_waktu"] = okeGagal->toString(Qt::ISODate).toStdString();
    return s;
}

// Records what the alarm sound was asked to do, instead of an audio device.
struct CatatanSuara {
    int berbunyi = 0; // players ringing now
    int dimulai = 0;
    qreal volume = 0;
    QUrl sumber;
};

// Reports to a record it shares with the test, so the counts can still be read after the window
// and its player are gone.
class PemutarUji final : public SuaraAlarm::Pemutar {
public:
    explicit PemutarUji(std::shared_ptr<CatatanSuara> c)
        : _c(std::move(c))
    {
    }
    // A player destroyed while ringing counts as stopped, so a window that goes away without
    // stopping its sound still brings the count back to 0. The class is final, so the virtual call
    // in the destructor reaches the right henti().
    ~PemutarUji() override { henti(); }
    void putar(const QUrl &sumber, qreal volume) override
    {
        // Counts each start, even on a player already ringing, so a doubled start would show as 2
        // where the tests expect 1.
        ++_c->berbunyi;
        ++_c->dimulai;
        _c->volume = volume;
        _c->sumber = sumber;
        _aktif = true;
    }
    void henti() override
    {
        // The exchange makes stopping repeatable: an explicit stop followed by the destructor
        // lowers the count once, not twice.
        if (std::exchange(_aktif, false))
            --_c->berbunyi;
    }

private:
    std::shared_ptr<CatatanSuara> _c;
    bool _aktif = false;
};

// Searches the whole tree below `w` and gives null when no child has both the name and the type.
// Several tests use that null as the proof that a part was not built.
template <typename T> T *anak(QWidget *w, const char *nama)
{
    return w->findChild<T *>(QString::fromLatin1(nama));
}

// A missing widget reads as an empty string, so a test row with an empty text also covers "this
// part is not there".
QString teksDari(QWidget *w, const char *nama)
{
    auto *t = anak<TeksTema>(w, nama);
    return t ? t->teks() : QString();
}

// The snooze buttons share one object name; they are told apart by their label or their "menit"
// property.
QList<Tombol *> tombolTunda(QWidget *w)
{
    return w->findChildren<Tombol *>(QStringLiteral("layarAlarm.tunda"));
}

// The texts the window may quote once the snoozes are used up. Which one it shows is not fixed by
// the test, so isi() checks membership in the list, without the quotation marks the window puts
// around it.
const QStringList kKutipanUrgent{
    QStringLiteral("Kerjaan menumpuk bukan karena waktu kurang, tapi karena tunda bertumpuk."),
    QStringLiteral("Setiap jam ditunda = 1 jam kurang untuk recovery besok."),
    QStringLiteral("Alarm akan tetap muncul sampai tugas hari ini selesai. Mari mulai sekarang."),
    QStringLiteral("Alarm ini bukan musuh. Yang jadi musuh adalah kebiasaan menunda."),
};
const QStringList kKutipanBiasa{
    QStringLiteral("Hari produktif dimulai dari 1 langkah kecil."),
    QStringLiteral("Setengah hari sudah berjalan — yuk, mulai dari yang paling mudah."),
    QStringLiteral("Momentum lahir dari aksi, bukan dari rencana."),
    QStringLiteral("Satu input hari ini = satu beban lepas untuk besok."),
    QStringLiteral("Mulai dulu, sempurnanya belakangan."),
    QStringLiteral("Konsistensi mengalahkan intensitas. Mulai dari 1 hal kecil hari ini."),
};

// The shown window's result, once it has closed.
struct Tampil {
    // Two levels of optional: the outer one is empty while the wait still runs, the inner one is
    // empty when the window closed without an answer. After "Oke" both are filled; after an
    // automatic close only the outer one is. It is shared because the coroutine writes to it after
    // buka() has returned.
    std::shared_ptr<std::optional<std::optional<HasilAlarm>>> hasil =
        std::make_shared<std::optional<std::optional<HasilAlarm>>>();
    // Turns null when the window is destroyed, which lets a test check the deletion without
    // touching a dangling pointer.
    QPointer<JendelaAlarm> jendela;
};

// Takes `ke` by value so that the coroutine frame holds its own share of the record until the wait
// ends, whatever happens to the caller's copy.
QCoro::Task<void> tampilkan(QWidget *konteks, JendelaAlarm *j,
                            std::shared_ptr<std::optional<std::optional<HasilAlarm>>> ke)
{
    // A QCoro task starts running when it is called, so the window is already on screen when
    // control comes back to the test. The co_await then stores the answer whenever the window
    // closes.
    QCoro::Task<std::optional<HasilAlarm>> t = tampilLayarAlarm(konteks, j);
    *ke = co_await std::move(t);
}

} // namespace

class LayarAlarmTest : public QObject {
    Q_OBJECT

    uji::ServerUji server;
    std::shared_ptr<CatatanSuara> suara;
    // Stands in for the main window: alarm windows opened through buka() have it as context, and
    // destroying it takes them along.
    std::unique_ptr<QWidget> utama;
    // What the fake clock returns. The clock reads this member at every call, so a test can move
    // the time while a window is open.
    QDateTime sekarang;

    // Changes the time of day and keeps the Monday, so the expectations about alarm hours concern
    // a work day.
    void aturJam(const QTime &t) { sekarang = QDateTime(kSenin, t); }

    // Opens the window and returns at once, with the wait for the answer still running. The caller
    // passes a window made with `new`, since it is deleted after closing.
    Tampil buka(LayarAlarm *layar)
    {
        Tampil t;
        t.jendela = layar;
        QCoro::Task<void> jalan = tampilkan(utama.get(), layar, t.hasil);
        // Dropping the task object does not cancel the wait; the coroutine goes on by itself and
        // fills `t.hasil` from the event loop.
        Q_UNUSED(jalan);
        return t;
    }

private slots:
    // Runs once before the first test. The services get the local server's address and the theme
    // is set before a window is built.
    void initTestCase()
    {
        alamat::aturUntukUji({}, {}, server.alamat());
        uji::terapkanTema();
    }
    void init()
    {
        // Clears what earlier tests left at the server, so that request counts such as 0, 1 or 2
        // belong to the current test alone.
        server.bersihkan();
        AlarmTim::reset();
        suara = std::make_shared<CatatanSuara>();
        // The factory holds its own share of this test's record. It has to be in place before a
        // window is constructed, because that is the moment the ringing starts.
        SuaraAlarm::aturPemutarUji([c = suara] { return std::make_unique<PemutarUji>(c); });
        // 14:05 lies within the alarm hours and is the time the "Pukul 14:05" subtitles expect.
        // Tests that need another hour call aturJam() before building their window.
        aturJam(QTime(14, 5));
        jam::aturUji([this] { return sekarang; });
        // Progress is static state shared by the whole process; cleanup() resets it.
        TugasHariIni::progres = TugasHariIni::Pasangan{1, 4};
        utama = std::make_unique<QWidget>();
        utama->resize(900, 700);
        utama->show();
    }
    // The order matters: windows go first, then pending events and deletions run, then the network
    // falls quiet, and only then are the clock and the player factory taken away. A window still
    // alive after that would be using the real ones.
    void cleanup()
    {
        utama.reset();
        QTest::qWait(0);
        // Runs the deletions asked for with deleteLater() now, while this test's fakes are still
        // installed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(uji::tungguJaringanSepi());
        TugasHariIni::reset();
        jam::aturUji({});
        SuaraAlarm::aturPemutarUji({});
    }

    // The kind of window follows today's snoozes; a test adds its pill.
    void isi_data()
    {
        QTest::addColumn<int>("tunda");
        QTest::addColumn<bool>("uji");
        QTest::addColumn<QString>("oleh");
        QTest::addColumn<QString>("pita");
        QTest::addColumn<QString>("judul");
        QTest::addColumn<QString>("subjudul");
        QTest::addColumn<QString>("judulTunda");
        // One of three snoozes used leaves two, hence "SISA 2×". The empty `pita` means that there
        // is no pill at all.
        QTest::newRow("di bawah batas") << 1 << false << ""
                                        << ""
                                        << "Hai, Rina 👋"
                                        << "Pukul 14:05"
                                        << "TUNDA — SISA 2× HARI INI";
        QTest::newRow("tunda habis") << 3 << false << ""
                                     << "URGENT"
                                     << "Alarm Berlanjut"
                                     << "Rina, sudah 3× ditunda hari ini"
                                     << "TUNDA TIDAK TERSEDIA";
        // Being above the limit looks the same as being at it, but the subtitle gives the real
        // count, 5, and does not cut it down to 3.
        QTest::newRow("lewat batas") << 5 << false << ""
                                     << "URGENT"
                                     << "Alarm Berlanjut"
                                     << "Rina, sudah 5× ditunda hari ini"
                                     << "TUNDA TIDAK TERSEDIA";
        // On a test window that is also urgent the two pills merge into one text, with the
        // sender's first word in capitals.
        QTest::newRow("uji tunda habis") << 3 << true << "Admin Proyek"
                                         << "UJI COBA DARI ADMIN · URGENT"
                                         << "Alarm Berlanjut"
                                         << "Rina, sudah 3× ditunda hari ini"
                                         << "TUNDA TIDAK TERSEDIA";
        // Without a sender the pill has just its fixed words. Nothing used yet leaves all three
        // snoozes.
        QTest::newRow("uji tanpa pengirim") << 0 << true << ""
                                            << "UJI COBA"
                                            << "Hai, Rina 👋"
                                            << "Pukul 14:05"
                                            << "TUNDA — SISA 3× HARI INI";
    }
    void isi()
    {
        QFETCH(int, tunda);
        QFETCH(bool, uji);
        QFETCH(QString, oleh);
        QFETCH(QString, pita);
        QFETCH(QString, judul);
        QFETCH(QString, subjudul);
        QFETCH(QString, judulTunda);
        // The same 3 that status() uses as its default limit; the two have to change together.
        const bool urgent = tunda >= 3;
        // Never shown, because the texts and colours checked below are ready once the constructor
        // has run.
        LayarAlarm layar(sesi(), status(tunda), uji, oleh);

        QCOMPARE(layar.tema().pita, urgent ? QStringLiteral("PENGINGAT") : QStringLiteral("MOTIVASI"));
        QCOMPARE(layar.tema().latar[0], urgent ? QColor(0x99, 0x1B, 0x1B) : QColor(0xFE, 0xF3, 0xC7));
        // The pill is optional, so null counts as an empty text. It offers its text as the
        // property "teks", unlike the labels read with teksDari().
        QWidget *p = anak<QWidget>(&layar, "layarAlarm.pita");
        QCOMPARE(p ? p->property("teks").toString() : QString(), pita);
        QCOMPARE(anak<QWidget>(&layar, "layarAlarm.pitaKutipan")->property("teks").toString(), layar.tema().pita);
        QCOMPARE(teksDari(&layar, "layarAlarm.judul"), judul);
        QCOMPARE(teksDari(&layar, "layarAlarm.subjudul"), subjudul);
        // Compared with the service's own message, so this holds for the progress set in init()
        // without repeating the wording.
        QCOMPARE(teksDari(&layar, "layarAlarm.pesan"), TugasHariIni::pesan());
        QCOMPARE(teksDari(&layar, "layarAlarm.judulTunda"), judulTunda);
        QCOMPARE(teksDari(&layar, "layarAlarm.laporan"),
                 urgent ? QStringLiteral("Laporan sudah dikirim ke Pimpro proyekmu.") : QString());
        QCOMPARE(teksDari(&layar, "layarAlarm.catatan"),
                 urgent ? QStringLiteral("Dicek lagi 15 menit — kalau belum ada progres, tercatat di laporan Pimpro.")
                        : QStringLiteral("Dicek lagi 15 menit — kalau belum ada progres, dihitung tunda."));
        const QString kutipan = teksDari(&layar, "layarAlarm.kutipan");
        // The curly quotation marks are added by the window. They are cut off with mid(1, size -
        // 2) before the quote is looked up in the list.
        QVERIFY(kutipan.startsWith(u'“') && kutipan.endsWith(u'”'));
        QVERIFY((urgent ? kKutipanUrgent : kKutipanBiasa).contains(kutipan.mid(1, kutipan.size() - 2)));
        // The three buttons stay in place when the snoozes are used up; they are merely disabled.
        QCOMPARE(tombolTunda(&layar).size(), 3);
        for (Tombol *b : tombolTunda(&layar))
            QCOMPARE(b->isEnabled(), !urgent);
        // The no-work section only once the snoozes are used up.
        QCOMPARE(anak<QWidget>(&layar, "layarAlarm.tidakAda") != nullptr, urgent);
        QCOMPARE(anak<Tombol>(&layar, "layarAlarm.oke")->label(), QStringLiteral("Oke, saya kerjakan sekarang"));
    }

    void labelTunda_data()
    {
        QTest::addColumn<QList<int>>("panjang");
        QTest::addColumn<QStringList>("label");
        QTest::newRow("bawaan") << QList<int>{15, 30, 60} << QStringList{"15 menit", "30 menit", "1 jam"};
        // Only whole hours are written as hours: 120 becomes "2 jam", while 90 stays "90 menit"
        // and does not become one and a half hours.
        QTest::newRow("jam penuh saja") << QList<int>{15, 45, 90, 120}
                                        << QStringList{"15 menit", "45 menit", "90 menit", "2 jam"};
        // The buttons follow the order of the setting and are not sorted, so 240 minutes comes
        // before 5.
        QTest::newRow("urutan pengaturan") << QList<int>{240, 5} << QStringList{"4 jam", "5 menit"};
    }
    void labelTunda()
    {
        QFETCH(QList<int>, panjang);
        QFETCH(QStringList, label);
        LayarAlarm layar(sesi(), status(0, 3, std::nullopt, panjang));
        QStringList ada;
        for (Tombol *b : tombolTunda(&layar))
            ada << b->label();
        QCOMPARE(ada, label);
    }

    // An acknowledgement of the last half hour without progress is named; one older is not.
    void okeGagal_data()
    {
        // Seconds between the acknowledgement and the test clock. Negative values lie in the
        // future, except -1, which means that there was no acknowledgement.
        QTest::addColumn<int>("detikLalu");
        QTest::addColumn<int>("tunda");
        QTest::addColumn<QString>("teks");
        const QString sisa = QStringLiteral("15 menit tanpa progres — dihitung tunda (sisa 2×).");
        QTest::newRow("29 menit lalu") << 29 * 60 << 1 << sisa;
        // The half hour is an open limit: 1799 seconds ago is still named, 1800 seconds ago no
        // longer is.
        QTest::newRow("29:59 lalu") << 30 * 60 - 1 << 1 << sisa;
        QTest::newRow("30 menit lalu") << 30 * 60 << 1 << "";
        QTest::newRow("31 menit lalu") << 31 * 60 << 1 << "";
        // A time five minutes ahead of the clock counts as recent too.
        QTest::newRow("nanti") << -5 * 60 << 1 << sisa;
        // With three of three used nothing is left, so the remaining count in brackets disappears
        // from the sentence.
        QTest::newRow("tunda habis") << 60 << 3 << "15 menit tanpa progres — dihitung tunda.";
        QTest::newRow("tidak ada") << -1 << 1 << "";
    }
    void okeGagal()
    {
        QFETCH(int, detikLalu);
        QFETCH(int, tunda);
        QFETCH(QString, teks);
        std::optional<QDateTime> waktu;
        // -1 is the marker for "none", so no row can stand for a time one second ahead.
        if (detikLalu != -1)
            waktu = sekarang.addSecs(-detikLalu);
        LayarAlarm layar(sesi(), status(tunda, 3, waktu));
        // The panel is not built at all when there is nothing to say, which is stricter than being
        // hidden or empty.
        QCOMPARE(anak<QWidget>(&layar, "layarAlarm.okeGagal") != nullptr, !teks.isEmpty());
        QCOMPARE(teksDari(&layar, "layarAlarm.okeGagal.teks"), teks);
    }

    void namaDepan_data()
    {
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("depan");
        QTest::newRow("nama karyawan") << "Rina Wulandari"
                                       << "kasir"
                                       << "Rina";
        // An empty name falls back to the user name. Words are split at spaces, so "budi.kasir"
        // stays whole.
        QTest::newRow("tanpa nama") << ""
                                    << "budi.kasir"
                                    << "budi.kasir";
        // A name of spaces counts as empty, and the fallback is cut to its first word as well:
        // "dewi legal" gives "dewi".
        QTest::newRow("nama spasi saja") << "   "
                                         << "dewi legal"
                                         << "dewi";
    }
    void namaDepan()
    {
        QFETCH(QString, nama);
        QFETCH(QString, user);
        QFETCH(QString, depan);
        // The qualifier is needed: inside this class the plain name means the test slot, which
        // hides the free function.
        QCOMPARE(lotwise::namaDepan(sesi(nama, user)), depan);
        // No snoozes used, because the greeting with the name appears in the title only below the
        // limit.
        LayarAlarm layar(sesi(nama, user), status(0));
        QCOMPARE(teksDari(&layar, "layarAlarm.judul"), QStringLiteral("Hai, ") + depan + QStringLiteral(" 👋"));
    }

    void pitaUji_data()
    {
        QTest::addColumn<QString>("oleh");
        QTest::addColumn<QString>("pita");
        QTest::newRow("dua kata") << "Admin Proyek"
                                  << "UJI COBA DARI ADMIN";
        QTest::newRow("satu kata") << "yoga"
                                   << "UJI COBA DARI YOGA";
        QTest::newRow("kosong") << ""
                                << "UJI COBA";
        // A sender made of spaces is treated like no sender, so the pill does not end in a
        // dangling "DARI".
        QTest::newRow("spasi") << "  "
                               << "UJI COBA";
    }
    void pitaUji()
    {
        QFETCH(QString, oleh);
        QFETCH(QString, pita);
        // Qualified for the same reason as in namaDepan(): the slot of this name hides the
        // function.
        QCOMPARE(lotwise::pitaUji(oleh), pita);
    }

    // Shown above everything, full screen, modal to the whole application, "Oke" focused; the
    // sound rings from the start until the window closes; each button gives its answer.
    void tampilDanHasil_data()
    {
        QTest::addColumn<QString>("tekan"); // "oke" or the snooze length
        QTest::addColumn<int>("menit");
        QTest::newRow("oke") << "oke" << 0;
        QTest::newRow("tunda 30") << "tunda" << 30;
        QTest::newRow("tunda 1 jam") << "tunda" << 60;
    }
    void tampilDanHasil()
    {
        QFETCH(QString, tekan);
        QFETCH(int, menit);
        // On the heap, since the window deletes itself after closing; the end of this test waits
        // for that.
        auto *layar = new LayarAlarm(sesi(), status(1));
        // Ringing before buka() is called, so the sound belongs to the window's construction and
        // not to its showing.
        QCOMPARE(suara->berbunyi, 1);
        QCOMPARE(suara->volume, SuaraAlarm::kVolumePenuh);
        QCOMPARE(suara->sumber, QUrl(QStringLiteral("qrc:/sounds/alarm.wav")));
        Tampil t = buka(layar);
        QVERIFY(layar->isVisible());
        QVERIFY(layar->isWindow());
        QVERIFY(layar->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(layar->windowModality(), Qt::ApplicationModal);
        QVERIFY(layar->windowState().testFlag(Qt::WindowFullScreen));
        QCOMPARE(layar->screen(), utama->screen());
        // Polled, because focus arrives only after the window system has activated the window.
        QTRY_COMPARE(QApplication::focusWidget(), anak<QWidget>(layar, "layarAlarm.oke"));
        QVERIFY(QApplication::activeModalWidget() == layar);

        if (tekan == u"oke") {
            // Sent to whatever holds the focus, so this also shows that Return alone answers the
            // alarm.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        } else {
            Tombol *pilih = nullptr;
            // Chosen by the "menit" property and not by the label, where 60 minutes reads "1 jam".
            for (Tombol *b : tombolTunda(layar))
                if (b->property("menit").toInt() == menit)
                    pilih = b;
            QVERIFY(pilih);
            QTest::mouseClick(pilih, Qt::LeftButton);
        }
        // Checked without waiting: the sound has to stop within the click itself, before the
        // answer reaches the coroutine.
        QCOMPARE(suara->berbunyi, 0);
        QTRY_VERIFY(t.hasil->has_value());
        // Refers into the shared record, which `t` keeps alive to the end of the test.
        const std::optional<HasilAlarm> &h = **t.hasil;
        QVERIFY(h.has_value());
        if (tekan == u"oke")
            QVERIFY(std::holds_alternative<HasilAlarmOke>(*h));
        else
            QCOMPARE(std::get<HasilAlarmTunda>(*h).menit, menit);
        QTRY_VERIFY(!t.jendela);
        // The window only reports the choice; neither acknowledging nor snoozing sends a request
        // from here.
        QCOMPARE(server.jumlah(), 0);
    }

    // Outside the alarm hours (a test in the evening, a weekend) the sound is soft.
    void volume_data()
    {
        QTest::addColumn<QTime>("jam");
        QTest::addColumn<bool>("uji");
        QTest::addColumn<qreal>("volume");
        QTest::newRow("siang") << QTime(14, 5) << false << SuaraAlarm::kVolumePenuh;
        QTest::newRow("uji siang") << QTime(14, 5) << true << SuaraAlarm::kVolumePenuh;
        QTest::newRow("uji malam") << QTime(21, 30) << true << SuaraAlarm::kVolumePelan;
        // Seven in the morning is still loud: on a work day, what turns the sound soft in these
        // rows is being past the end, not being early.
        QTest::newRow("uji pagi sebelum selesai") << QTime(7, 0) << true << SuaraAlarm::kVolumePenuh;
    }
    void volume()
    {
        QFETCH(QTime, jam);
        QFETCH(bool, uji);
        QFETCH(qreal, volume);
        // Must come before the window is built, since the volume is already fixed when the
        // constructor returns.
        aturJam(jam);
        {
            LayarAlarm layar(sesi(), status(0), uji, QStringLiteral("Admin"));
            QCOMPARE(suara->berbunyi, 1);
            QCOMPARE(suara->volume, volume);
        }
        // The inner block has ended, so the window is gone and must have taken its sound with it,
        // although it was never shown or answered.
        QCOMPARE(suara->berbunyi, 0);
    }

    // Escape and a close asked by the window system do not close the window.
    void tolakKembali()
    {
        auto *layar = new LayarAlarm(sesi(), status(1));
        Tampil t = buka(layar);
        QTest::keyClick(layar, Qt::Key_Escape);
        // close() returns false when the window refuses the close event, so this checks the
        // refusal itself and not just that the window is still there.
        QVERIFY(!layar->close());
        QVERIFY(layar->isVisible());
        QVERIFY(!layar->tertutup());
        QCOMPARE(suara->berbunyi, 1);
        // An answer is the way out that remains, and it still has to work after the refused
        // attempts.
        anak<Tombol>(layar, "layarAlarm.oke")->klik();
        QTRY_VERIFY(t.hasil->has_value());
    }

    // The window closes itself at the end of the alarm hours: at once when opened after it,
    // in steps of at most an hour when the end is far, never while another window is above.
    void tutupSendiri()
    {
        // Half an hour past the end of the alarm hours, which these steps place at 17:00.
        aturJam(QTime(17, 30));
        auto *lewat = new LayarAlarm(sesi(), status(1));
        Tampil t1 = buka(lewat);
        QTRY_VERIFY(t1.hasil->has_value());
        // The wait is over but holds no answer, so the caller can tell an automatic close from a
        // pressed button.
        QVERIFY(!t1.hasil->value().has_value());
        QCOMPARE(suara->berbunyi, 0);

        aturJam(QTime(14, 0));
        auto *siang = new LayarAlarm(sesi(), status(1));
        Tampil t2 = buka(siang);
        auto *timer = anak<QTimer>(siang, "layarAlarm.tutup");
        QVERIFY(timer && timer->isActive());
        // From 14:00 there are three hours to go, so the step is cut to its maximum.
        QCOMPARE(timer->interval(), LayarAlarm::kMaksTungguTutupMs);
        // An hour on, the next step is the hour after; at the end it closes.
        aturJam(QTime(15, 0));
        // Starting with 0 makes the timer fire at the next turn of the event loop and also sets
        // its interval to 0. Seeing the full interval again below therefore proves that the
        // handler ran and armed the next step.
        timer->start(0);
        QTRY_COMPARE(timer->interval(), LayarAlarm::kMaksTungguTutupMs);
        QVERIFY(timer->isActive());
        aturJam(QTime(16, 30));
        timer->start(0);
        // At 16:30 the rest is shorter than the maximum, so the step is exactly the 30 minutes up
        // to 17:00.
        QTRY_COMPARE(timer->interval(), 30 * 60 * 1000);
        QVERIFY(!t2.hasil->has_value());
        // The end itself already counts as over: the window closes at 17:00 sharp.
        aturJam(QTime(17, 0));
        timer->start(0);
        QTRY_VERIFY(t2.hasil->has_value());
        QVERIFY(!t2.hasil->value().has_value());
    }

    void tutupSendiriTertahan()
    {
        // After the end, so the window would close by itself as soon as its timer fires.
        aturJam(QTime(17, 30));
        auto *layar = new LayarAlarm(sesi(), status(1));
        Tampil t = buka(layar);
        // A modal window opened above it (a print dialog, say) keeps it open.
        QDialog atas;
        atas.setWindowModality(Qt::ApplicationModal);
        // Shown before the test waits for anything, so the dialog is already above when the timer
        // fires.
        atas.show();
        auto *timer = anak<QTimer>(layar, "layarAlarm.tutup");
        QVERIFY(timer);
        // An inactive timer shows that it has fired and was not armed again; from here on the
        // window stays until someone answers it.
        QTRY_VERIFY(!timer->isActive());
        QVERIFY(layar->isVisible());
        QVERIFY(!t.hasil->has_value());
        atas.hide();
        anak<Tombol>(layar, "layarAlarm.oke")->klik();
        QTRY_VERIFY(t.hasil->has_value());
    }

    // Opened while a modal dialog is up (a print dialog), the alarm takes the input over it.
    void diAtasDialog()
    {
        // Lives on the stack and leaves its parent when the test returns, before cleanup()
        // destroys `utama`, so it is not deleted twice.
        QDialog cetak(utama.get());
        cetak.setWindowModality(Qt::ApplicationModal);
        // show() and not exec(), because exec() would block the test in its own event loop.
        cetak.show();
        auto *layar = new LayarAlarm(sesi(), status(1));
        Tampil t = buka(layar);
        QCOMPARE(QApplication::activeModalWidget(), layar);
        QVERIFY(layar->diAtas());
        auto *oke = anak<Tombol>(layar, "layarAlarm.oke");
        // The click position comes from the button's geometry, so it is worth nothing before the
        // layout has run.
        QTRY_VERIFY(oke->width() > 0); // laid out
        // Through the window system, where a window under a modal one gets no input.
        QTest::mouseClick(layar->windowHandle(), Qt::LeftButton, {}, oke->mapTo(layar, oke->rect().center()));
        QTRY_VERIFY(t.hasil->has_value());
        QVERIFY(std::holds_alternative<HasilAlarmOke>(t.hasil->value().value()));
        // The alarm goes in front of the dialog without closing it, so the user can return to it
        // afterwards.
        QVERIFY(cetak.isVisible());
    }

    // A test window never closes by itself.
    void ujiTanpaTimer()
    {
        // At this hour a real alarm would close at once. The timer is looked up and must not
        // exist, which is stronger than finding it stopped.
        aturJam(QTime(17, 30));
        LayarAlarm layar(sesi(), status(3), true, QStringLiteral("Admin Proyek"));
        layar.show();
        QVERIFY(!anak<QTimer>(&layar, "layarAlarm.tutup"));
    }

    // The window the main window opened goes with it, and its wait ends without an answer.
    void jendelaHilang()
    {
        auto *layar = new LayarAlarm(sesi(), status(1));
        Tampil t = buka(layar);
        // Deletes the alarm window along with its parent, synchronously, so the two checks that
        // follow need no waiting.
        utama.reset();
        QVERIFY(!t.jendela);
        QCOMPARE(suara->berbunyi, 0);
        // The waiting coroutine has to notice the loss and finish; otherwise it would hang for
        // good.
        QTRY_VERIFY(t.hasil->has_value());
        QVERIFY(!t.hasil->value().has_value());
    }

    // The reason form: opens focused, "Kirim" only with a reason that is more than spaces,
    // "Batal" keeps the text.
    void formAlasan()
    {
        // Three of three snoozes used, because the reason form is built only then.
        auto *layar = new LayarAlarm(sesi(), status(3));
        Tampil t = buka(layar);
        // This local name hides the method buka() for the rest of the test, so the window has to
        // be opened before it.
        auto *buka = anak<Tombol>(layar, "layarAlarm.bukaTidakAda");
        QVERIFY(buka && buka->isVisible());
        QCOMPARE(buka->label(), QStringLiteral("Hari ini tidak ada pekerjaan"));
        auto *alasan = anak<QPlainTextEdit>(layar, "layarAlarm.alasan");
        auto *kirim = anak<Tombol>(layar, "layarAlarm.kirim");
        // The form exists from the start and is merely hidden, which is why its parts can be
        // fetched before it is opened.
        QVERIFY(!alasan->isVisible());
        buka->klik();
        QVERIFY(alasan->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), alasan);
        QCOMPARE(alasan->placeholderText(), QStringLiteral("Alasan (wajib), mis. menunggu berkas dari bank"));
        QCOMPARE(teksDari(layar, "layarAlarm.tanya"), QStringLiteral("Kenapa hari ini tidak ada pekerjaan?"));
        QCOMPARE(teksDari(layar, "layarAlarm.tanyaKet"),
                 QStringLiteral("Alasan ikut terlihat oleh Pimpro & Area Manager."));
        QVERIFY(!kirim->isEnabled());
        QTest::keyClicks(alasan, QStringLiteral("   "));
        QVERIFY(!kirim->isEnabled());
        // klik() on a disabled button must do nothing, so the window cannot send an empty reason
        // this way either.
        kirim->klik();
        QCOMPARE(server.jumlah(), 0);
        QTest::keyClicks(alasan, QStringLiteral("libur"));
        QVERIFY(kirim->isEnabled());
        anak<Tombol>(layar, "layarAlarm.batal")->klik();
        QTRY_VERIFY(!alasan->isVisible());
        QTRY_VERIFY(buka->isVisible());
        buka->klik();
        // The text comes back exactly as typed, leading spaces included; trimming happens only
        // when it is sent.
        QCOMPARE(alasan->toPlainText(), QStringLiteral("   libur"));
        anak<Tombol>(layar, "layarAlarm.oke")->klik();
        QTRY_VERIFY(t.hasil->has_value());
        QCOMPARE(server.jumlah(), 0);
    }

    // On a window shorter than its content the opened form scrolls into view, buttons included.
    void formTerlihat()
    {
        LayarAlarm layar(sesi(), status(3));
        // Small enough that the content does not fit, so there is something to scroll.
        layar.resize(420, 560);
        layar.show();
        QWidget *viewport = layar.gulir()->viewport();
        // Without this precondition the last check would pass even if the window never scrolled.
        QTRY_VERIFY(layar.gulir()->widget()->height() > viewport->height());
        auto *kirim = anak<Tombol>(&layar, "layarAlarm.kirim");
        anak<Tombol>(&layar, "layarAlarm.bukaTidakAda")->klik();
        // Maps the whole button into viewport coordinates, so a button that is only partly visible
        // does not count.
        QTRY_VERIFY(viewport->rect().contains(QRect(kirim->mapTo(viewport, QPoint(0, 0)), kirim->size())));
    }

    // Sending the reason: "Mengirim…" and no second send while it runs; a failure stays in the
    // form with the text for another try; success closes with the no-work answer.
    void kirimAlasan()
    {
        // Holds the first answer back until the test opens it, which gives time to look at the
        // form while the request is running.
        auto pintu = std::make_shared<PintuUji>();
        // The queued answer is used once, for the first request; the standing answer set next
        // serves the retry.
        server.antri(kJalur, JawabanUji::dengan(500, "Internal Server Error", "text/html").ditahan(pintu));
        server.jawab(kJalur, JawabanUji::json(uji::j("{'status':true,'hari_ini':{'tunda':3,'tidak_ada':'libur'}}")));
        auto *layar = new LayarAlarm(sesi(), status(3));
        Tampil t = buka(layar);
        anak<Tombol>(layar, "layarAlarm.bukaTidakAda")->klik();
        auto *alasan = anak<QPlainTextEdit>(layar, "layarAlarm.alasan");
        auto *kirim = anak<Tombol>(layar, "layarAlarm.kirim");
        auto *batal = anak<Tombol>(layar, "layarAlarm.batal");
        // Spaces at both ends tell the two texts apart: the request must carry the trimmed reason,
        // the field must keep the typed one.
        QTest::keyClicks(alasan, QStringLiteral("  Menunggu berkas dari bank "));
        kirim->klik();
        QTRY_COMPARE(server.jumlah(kJalur), 1);
        QCOMPARE(kirim->label(), QStringLiteral("Mengirim…"));
        QVERIFY(!kirim->isEnabled());
        QVERIFY(!batal->isEnabled());
        // Neither button may act while sending: the count checked after the failure is still 1,
        // and the form stays open.
        kirim->klik();
        batal->klik();
        QVERIFY(alasan->isVisible());
        // Parsed and written out again, so that spacing in the request does not matter. The order
        // of the keys still does.
        const bj::object body = uji::objek(server.terakhir().body);
        QCOMPARE(QString::fromStdString(bj::serialize(body)),
                 QStringLiteral(R"({"aksi":"tidak_ada","catatan":"Menunggu berkas dari bank"})"));
        pintu->buka();
        // The message is made from the status code; nothing of the HTML body reaches the user.
        QTRY_COMPARE(teksDari(layar, "layarAlarm.galat"), QStringLiteral("Gagal menyimpan (HTTP 500)."));
        QVERIFY(anak<TeksTema>(layar, "layarAlarm.galat")->isVisible());
        QCOMPARE(kirim->label(), QStringLiteral("Kirim"));
        QVERIFY(kirim->isEnabled());
        QCOMPARE(alasan->toPlainText(), QStringLiteral("  Menunggu berkas dari bank "));
        QVERIFY(!t.hasil->has_value());
        // A failure is not retried automatically; the second request comes from the next click.
        QCOMPARE(server.jumlah(kJalur), 1);

        kirim->klik();
        QTRY_VERIFY(t.hasil->has_value());
        QVERIFY(std::holds_alternative<HasilAlarmTidakAda>(t.hasil->value().value()));
        QCOMPARE(server.jumlah(kJalur), 2);
        QCOMPARE(suara->berbunyi, 0);
    }

    // A test window closes with the answer and records nothing.
    void kirimAlasanUji()
    {
        auto *layar = new LayarAlarm(sesi(), status(3), true, QStringLiteral("Admin Proyek"));
        Tampil t = buka(layar);
        anak<Tombol>(layar, "layarAlarm.bukaTidakAda")->klik();
        QTest::keyClicks(anak<QPlainTextEdit>(layar, "layarAlarm.alasan"), QStringLiteral("libur"));
        anak<Tombol>(layar, "layarAlarm.kirim")->klik();
        QTRY_VERIFY(t.hasil->has_value());
        QVERIFY(std::holds_alternative<HasilAlarmTidakAda>(t.hasil->value().value()));
        // The count is read once the network is quiet, so a request sent late could not slip past
        // the check.
        QVERIFY(uji::tungguJaringanSepi());
        QCOMPARE(server.jumlah(), 0);
    }

    // The window closed while the reason was on its way: the late answer touches nothing.
    void kirimLaluTutup()
    {
        auto pintu = std::make_shared<PintuUji>();
        server.jawab(kJalur, JawabanUji::json(uji::j("{'status':true}")).ditahan(pintu));
        auto *layar = new LayarAlarm(sesi(), status(3));
        Tampil t = buka(layar);
        anak<Tombol>(layar, "layarAlarm.bukaTidakAda")->klik();
        QTest::keyClicks(anak<QPlainTextEdit>(layar, "layarAlarm.alasan"), QStringLiteral("libur"));
        anak<Tombol>(layar, "layarAlarm.kirim")->klik();
        // Waits until the request has arrived, so that the window really goes away between sending
        // and answer.
        QTRY_COMPARE(server.jumlah(kJalur), 1);
        utama.reset();
        QTRY_VERIFY(t.hasil->has_value());
        // Closed without an answer, even though the server is about to report success.
        QVERIFY(!t.hasil->value().has_value());
        // Opened after the window is gone. The reply then runs into whatever is left of the
        // request, which must not reach for deleted widgets.
        pintu->buka();
        QVERIFY(uji::tungguJaringanSepi());
    }

    // The icon's motion: three swings in the first 420 ms of each 1400 ms, then at rest; the
    // pulse ring grows and fades over the whole period.
    void ikon_data()
    {
        // Position within one period, from 0 to 1. The swinging part ends at 420 / 1400 = 0.3, so
        // one swing takes 0.1 and its two peaks lie at 0.025 and 0.075.
        QTest::addColumn<qreal>("v");
        QTest::addColumn<qreal>("sudut");
        QTest::addColumn<qreal>("diameter");
        QTest::addColumn<qreal>("opasitas");
        QTest::newRow("awal") << 0.0 << 0.0 << 112.0 << 0.35;
        QTest::newRow("puncak ayunan pertama") << 0.025 << 0.16 << 112.7 << 0.34125;
        QTest::newRow("puncak ayunan kedua") << 0.075 << -0.16 << 114.1 << 0.32375;
        // The ring does not pause with the icon: its diameter grows as 112 + 28 v, here 112 +
        // 8.3972, and its opacity falls as 0.35 (1 - v), here 0.35 × 0.7001.
        QTest::newRow("akhir ayunan") << 0.2999 << 0.0 << 120.3972 << 0.245035;
        QTest::newRow("diam") << 0.5 << 0.0 << 126.0 << 0.175;
        QTest::newRow("akhir") << 1.0 << 0.0 << 140.0 << 0.0;
    }
    void ikon()
    {
        QFETCH(qreal, v);
        QFETCH(qreal, sudut);
        QFETCH(qreal, diameter);
        QFETCH(qreal, opasitas);
        // Wider tolerance than for the ring: just before 0.3 a sine with these peaks is still
        // about 0.001 away from rest, while the row says 0.
        QVERIFY(std::abs(IkonAlarm::sudut(v) - sudut) < 0.002);
        QVERIFY(std::abs(IkonAlarm::diameterDenyut(v) - diameter) < 1e-6);
        QVERIFY(std::abs(IkonAlarm::opasitasDenyut(v) - opasitas) < 1e-6);
        IkonAlarm ikon(TemaAlarm::motivasi());
        QVERIFY(ikon.berjalan());
        // As large as the ring at the end of its period, so the ring is not cut off when it is
        // widest.
        QCOMPARE(ikon.size(), QSize(140, 140));
    }

    // The sound file loops cleanly: 16-bit PCM, about 1.2 s, starting and ending at silence,
    // loud in between.
    void berkasSuara()
    {
        QFile f(QStringLiteral(":/sounds/alarm.wav"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray b = f.readAll();
        // 44 bytes is the size of the plain WAV header. The fixed offsets below would read past
        // the end of a shorter file.
        QVERIFY(b.size() > 44);
        QCOMPARE(b.left(4), QByteArray("RIFF"));
        // Bytes 4 to 7 hold a length and are skipped.
        QCOMPARE(b.mid(8, 8), QByteArray("WAVEfmt "));
        const auto u16 = [&](int i) { return qFromLittleEndian<quint16>(b.constData() + i); };
        const auto u32 = [&](int i) { return qFromLittleEndian<quint32>(b.constData() + i); };
        QCOMPARE(u16(20), quint16(1));  // PCM
        QCOMPARE(u16(22), quint16(1));  // mono
        QCOMPARE(u16(34), quint16(16)); // bits
        const quint32 rate = u32(24);
        // The data chunk has to follow the format chunk directly; an extra chunk between them
        // would shift the offsets used from here on.
        QCOMPARE(b.mid(36, 4), QByteArray("data"));
        // Bytes to samples: with 16 bits and one channel a sample takes two bytes.
        const quint32 n = u32(40) / 2;
        // Nothing may follow the samples, so the stated length and the file size must agree
        // exactly.
        QCOMPARE(qsizetype(44 + n * 2), b.size());
        QVERIFY(std::abs(double(n) / rate - 1.2) < 0.05);
        const auto s = [&](quint32 i) { return qFromLittleEndian<qint16>(b.constData() + 44 + 2 * i); };
        // 64 out of 32768 is about 0.2 % of full scale, near enough to silence that the jump from
        // the last sample back to the first is small.
        QVERIFY(std::abs(s(0)) < 64);
        QVERIFY(std::abs(s(n - 1)) < 64);
        int puncak = 0;
        for (quint32 i = 0; i < n; ++i)
            puncak = std::max(puncak, std::abs(int(s(i))));
        // Roughly 37 % of full scale, so a file that is silent or nearly so fails.
        QVERIFY(puncak > 12000);
    }

    // The content is a centred column at most 520 wide, with the narrow margins below 720.
    void kolom_data()
    {
        QTest::addColumn<int>("lebar");
        // The least free space on either side, not the exact one: at 1280 the column is 520 wide
        // and has 380 on each side.
        QTest::addColumn<int>("tepi");
        QTest::newRow("lebar") << 1280 << 32;
        // Just wide enough for the full column: 584 - 2 × 32 = 520.
        QTest::newRow("pas") << 584 << 32;
        QTest::newRow("sempit") << 400 << 16;
    }
    void kolom()
    {
        QFETCH(int, lebar);
        QFETCH(int, tepi);
        LayarAlarm layar(sesi(), status(3));
        layar.resize(lebar, 2000); // tall enough that nothing scrolls
        layar.show();
        QWidget *k = anak<QWidget>(&layar, "jendelaAlarm.kolom");
        QWidget *viewport = layar.gulir()->viewport();
        // Once the layouts have settled on the window's size.
        QTRY_COMPARE(viewport->width(), lebar);
        // The limit wins on wide windows, the margins on narrow ones: at 400 the column is 400 - 2
        // × 16 = 368.
        QTRY_COMPARE(k->width(), std::min(520, lebar - 2 * tepi));
        const int ruang = viewport->width();
        const int kiri = k->mapTo(viewport, QPoint(0, 0)).x();
        // One pixel of difference is allowed, since an odd remainder cannot be split evenly.
        QVERIFY(std::abs(kiri - (ruang - k->width() - kiri)) <= 1);
        QVERIFY(kiri >= tepi);
    }

    // Pictures for a look by eye: the staff window, urgent with the form open, the test pill;
    // wide and narrow.
    void gambar_data()
    {
        QTest::addColumn<int>("tunda");
        QTest::addColumn<bool>("uji");
        QTest::addColumn<int>("lebar");
        QTest::newRow("staff_lebar") << 1 << false << 1280;
        QTest::newRow("staff_sempit") << 1 << false << 400;
        QTest::newRow("urgent_lebar") << 3 << false << 1280;
        QTest::newRow("urgent_sempit") << 3 << false << 400;
        QTest::newRow("uji_lebar") << 3 << true << 1280;
        QTest::newRow("uji_staff_sempit") << 0 << true << 400;
    }
    void gambar()
    {
        // Without a target folder the test is skipped. With one it only checks that the picture
        // could be saved; nothing compares the images.
        const QString folder = uji::folderGambar();
        if (folder.isEmpty())
            QSKIP("LOTWISE_GAMBAR is not set");
        QFETCH(int, tunda);
        QFETCH(bool, uji);
        QFETCH(int, lebar);
        // Ten minutes ago is within the half hour, so the pictures also show the panel about the
        // failed acknowledgement.
        LayarAlarm layar(sesi(), status(tunda, 3, sekarang.addSecs(-600)), uji, QStringLiteral("Admin Proyek"));
        layar.resize(lebar, 900);
        layar.show();
        // Null in the rows below the snooze limit, where the form does not exist.
        if (auto *b = anak<Tombol>(&layar, "layarAlarm.bukaTidakAda")) {
            b->klik();
            QTest::keyClicks(anak<QPlainTextEdit>(&layar, "layarAlarm.alasan"), QStringLiteral("Menunggu berkas"));
        }
        // Gives layout, focus and scrolling time to settle before the picture is taken.
        QTest::qWait(400);
        QVERIFY(layar.grab().save(folder + QStringLiteral("/layar_alarm_") +
                                  QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".png")));
    }

    // The five themes with the kit's parts: icon, pill, a panel, a main button.
    void gambarTema_data()
    {
        // An index into the array `semua` in gambarTema(); the rows and that array must keep the
        // same order.
        QTest::addColumn<int>("tema");
        QTest::newRow("pengingat") << 0;
        QTest::newRow("motivasi") << 1;
        QTest::newRow("laporan_am") << 2;
        QTest::newRow("laporan_pimpro") << 3;
        QTest::newRow("ringkasan") << 4;
    }
    void gambarTema()
    {
        const QString folder = uji::folderGambar();
        if (folder.isEmpty())
            QSKIP("LOTWISE_GAMBAR is not set");
        QFETCH(int, tema);
        const TemaAlarm *semua[] = {&TemaAlarm::pengingat(), &TemaAlarm::motivasi(), &TemaAlarm::laporanAm(),
                                    &TemaAlarm::laporanPimpro(), &TemaAlarm::ringkasan()};
        const TemaAlarm &t = *semua[tema];
        // The bare base window with a theme, without session, status or alarm logic, so that only
        // the look is in the picture.
        JendelaAlarm j(t);
        j.kolom()->addWidget(new IkonAlarm(t), 0, Qt::AlignHCenter);
        j.kolom()->addWidget(pitaAlarm(t, t.pita), 0, Qt::AlignHCenter);
        auto *kotak = new KotakAlarm(t);
        // Passing the panel to the constructor installs the layout on it, and the widgets added
        // later become its children.
        auto *v = new QVBoxLayout(kotak);
        v->setContentsMargins(18, 16, 18, 16);
        v->addWidget(new TeksTema(QStringLiteral("Teks utama di panel"), GayaTeksTema::dengan(15, 700, t.teks)));
        v->addWidget(new TeksTema(QStringLiteral("Teks kedua"), GayaTeksTema::dengan(13, 400, t.teksSekunder)));
        j.kolom()->addWidget(kotak);
        GayaTombol g;
        g.latar = t.aksen;
        g.teks = t.diAtasAksen;
        j.kolom()->addWidget(new Tombol(
            QStringLiteral("Tombol utama"), [] {}, nullptr, g, QStringLiteral("check")));
        j.resize(640, 640);
        j.show();
        QTest::qWait(300);
        QVERIFY(j.grab().save(folder + QStringLiteral("/tema_alarm_") + QString::fromLatin1(QTest::currentDataTag()) +
                              QStringLiteral(".png")));
    }
};

// Supplies main() with a QApplication, which widgets need. The class is declared in a .cpp file,
// so its moc output has to be included here, after the class.
QTEST_MAIN(LayarAlarmTest)
#include "layar_alarm_screen_test.moc"
