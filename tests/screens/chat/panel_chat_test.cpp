/*
 * Drives a PanelChat through the chat store and a scripted server, then reads what its room list,
 * people picker and conversation show. init() empties server, preferences and store; after that
 * buatPanel() puts the panel in a window, ringkas() loads the user, the people and the rooms, and
 * bukaRuang() opens a room with a given page of messages. Each answer has to be queued before the
 * call that asks for it. The store is static and shared with the panel, so a change on ChatStore
 * moves the panel without a call on it. The current view is read through isi() and cast to the
 * type the test expects.
 */
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include "screens/chat/baris_chat.h"
#include "screens/chat/daftar_pesan.h"
#include "screens/chat/panel_chat.h"
#include "services/alamat.h"
#include "services/chat.h"
#include "services/preferensi.h"
#include "tema_uji.h"
#include "test_server.h"
#include "uji.h"
#include "utils/json.h"
#include "widgets/kontrol.h"
#include "widgets/kotak_field.h"

using namespace lotwise;
using lotwise::uji::JawabanUji;
using lotwise::uji::tunggu;

namespace bj = boost::json;

namespace {

// Summary, message pages and sent messages all use this path, so jumlah(kPath) counts them
// together.
const QByteArray kPath = "/api/chat/KRS";

// The signed-in user is 7, the id that ringkas() repeats as "saya". The company is in lower case
// here, while the request path has it in capitals.
UserSession sesi()
{
    UserSession s;
    s.token = QStringLiteral("tok");
    s.username = QStringLiteral("kasir1");
    s.namaKaryawan = QStringLiteral("Rina");
    s.idKaryawan = QStringLiteral("7");
    s.company = QStringLiteral("krs");
    return s;
}

// A message in the form the tests vary. By default it comes from colleague 9 in the room "semua",
// so a test sets only what it is about. The time is text, so that empty and unreadable times can
// be given too.
struct Pesan {
    QString id;
    QString kry = QStringLiteral("9");
    QString teks = QStringLiteral("halo");
    QString waktu = QStringLiteral("2026-03-05T10:00:00+07:00");
    QString ruang = QStringLiteral("semua");
    QString oleh = QStringLiteral("budi santoso");
    bool lampiran = false;
};

// Gives the message the shape the server sends, which serves both for page answers and for pushes
// through terima().
bj::object objPesan(const Pesan &p)
{
    bj::object o{{"id", json::keString(p.id)},     {"ruang", json::keString(p.ruang)},
                 {"teks", json::keString(p.teks)}, {"waktu", json::keString(p.waktu)},
                 {"oleh", json::keString(p.oleh)}, {"user", "u"},
                 {"kry", json::keString(p.kry)},   {"jabatan", "kepala kasir"}};
    // Without an attachment the key is left out altogether instead of being sent as null.
    if (p.lampiran)
        o["lampiran"] = LampiranChat{"booking", "B-5", "BK-005", "Ani · A1", "P1"}.toJson();
    return o;
}

// Builds a page answer. "lagi" tells the client that older messages remain, and the button for
// loading them depends on it.
QByteArray halaman(const QList<Pesan> &pesan, bool lagi = false)
{
    bj::array a;
    for (const Pesan &p : pesan)
        a.push_back(objPesan(p));
    return json::tulisBytes(bj::object{{"pesan", a}, {"lagi", lagi}});
}

// "<n>" messages with ids awal.. (oldest first), one minute apart.
QList<Pesan> deret(int awal, int n)
{
    QList<Pesan> hasil;
    // Each time is worked out from the id and not from the position in the page, so pages made by
    // separate calls fit together in order.
    const QDateTime t0(QDate(2026, 3, 5), QTime(8, 0));
    for (int i = 0; i < n; ++i) {
        Pesan p;
        p.id = QString::number(awal + i);
        p.teks = QStringLiteral("pesan ") + p.id;
        // Every third id belongs to the user: in deret(1, 6) these are 3 and 6, the others come
        // from 9.
        p.kry = (awal + i) % 3 == 0 ? QStringLiteral("7") : QStringLiteral("9");
        // The step is 7 minutes: id 1 is at 08:07, id 2 at 08:14. That is more than the 5 minutes
        // a run may span, so each message starts its own run. Long series pass midnight: id 137 is
        // at 23:59 and id 138 at 00:06 the next day.
        p.waktu = t0.addSecs(60 * (awal + i) * 7).toString(Qt::ISODate);
        hasil.append(p);
    }
    return hasil;
}

// A bare member without braces, spliced into the summary by ringkas(). The user is in it on
// purpose, since the picker has to leave 7 out; 12 is marked as not using the app.
const QByteArray kPengguna = R"("pengguna":[{"id":"7","nama":"Rina","jabatan":"kasir"},)"
                             R"({"id":"9","nama":"budi santoso","jabatan":"kepala kasir"},)"
                             R"({"id":"12","nama":"Citra","jabatan":"adm kpr","aplikasi":false},)"
                             R"({"id":"15","nama":"Agus","jabatan":"legal"}])";

template <typename T> T *cari(QWidget *w)
{
    T *t = w->findChild<T *>();
    if (!t)
        qFatal("tidak ada anak %s", T::staticMetaObject.className());
    return t;
}

void tekan(QWidget *w, Qt::Key k, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    QTest::keyClick(w, k, mod);
}

} // namespace

// One server and one preferences folder serve the whole run, while window and panel are built by
// each test that needs them.
class PanelChatTest : public QObject {
    Q_OBJECT

    uji::ServerUji server;
    // Keeps the run's preferences away from the real ones; QTemporaryDir removes the folder when
    // the fixture is destroyed.
    QTemporaryDir folder;
    std::unique_ptr<QWidget> host;
    // Owned by the host window; the guarded pointer turns null when cleanup() resets the host.
    QPointer<PanelChat> panel;
    // Attachments passed to the panel's open action, in the order they were clicked.
    QList<LampiranChat> dibuka;

    // The first argument is the inside of the rooms array, without brackets; the second is a whole
    // "online" member. The call returns only when the store has taken in the answer.
    void ringkas(const QByteArray &ruang = R"({"ruang":"semua","belum":0})",
                 const QByteArray &online = R"("online":["9"])")
    {
        server.antri(kPath,
                     JawabanUji::json("{\"saya\":\"7\"," + kPengguna + "," + online + ",\"ruang\":[" + ruang + "]}"));
        tunggu(ChatStore::muatRingkas(sesi()));
    }
    // Leaves ChatStore::terbuka alone, so after a reset the panel is built but hidden, as
    // bingkai() checks.
    void buatPanel(QSize ukuran = QSize(1100, 760))
    {
        host = std::make_unique<QWidget>();
        host->resize(ukuran);
        // A QCoro task starts running when it is called, and this one never waits, so dibuka is
        // already filled when the click that caused it returns.
        panel = new PanelChat(
            sesi(),
            [this](LampiranChat l) -> QCoro::Task<void> {
                dibuka.append(l);
                co_return;
            },
            host.get());
        // The panel spans the whole window and places its card inside itself, so the card
        // rectangles in bingkai() can be read as window coordinates.
        panel->setGeometry(host->rect());
        host->show();
        QVERIFY(QTest::qWaitForWindowExposed(host.get()));
    }
    // Opens a room whose page answer is given; waits for the load.
    chat::Percakapan *bukaRuang(const QString &ruang, const QByteArray &jawaban)
    {
        // Queued first, because opening the room is what makes the conversation ask for its page.
        server.antri(kPath, JawabanUji::json(jawaban));
        ChatStore::buka(std::nullopt, ruang);
        auto *p = qobject_cast<chat::Percakapan *>(panel->isi());
        if (!p)
            qFatal("bukan percakapan");
        // This helper returns a pointer, so QVERIFY cannot be used in it; qFatal ends the whole
        // run instead of letting a test go on with an unloaded room.
        if (!QTest::qWaitFor([p] { return !p->memuat(); }, 5000))
            qFatal("muat tidak selesai");
        // Lets updates still waiting in the event loop reach the message list before the test
        // reads it.
        QCoreApplication::processEvents();
        return p;
    }
    // Rows of the room list, or an empty list when the panel shows another view.
    QList<BarisChat> barisRuang()
    {
        auto *d = qobject_cast<chat::DaftarRuang *>(panel->isi());
        if (!d)
            return {};
        // The rows may be refreshed through the event loop after a store change, so pending events
        // run before they are read.
        QCoreApplication::processEvents();
        return d->daftar()->baris();
    }
    void gambar(const QString &nama)
    {
        // Without a picture folder this returns at once, so ordinary tests can call it without
        // slowing down.
        const QString dir = uji::folderGambar();
        if (dir.isEmpty())
            return;
        // Gives running transitions time to finish before the window is grabbed.
        QTest::qWait(400);
        host->grab().save(dir + u'/' + nama + QStringLiteral(".png"));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        aturPreferensiUji(folder.filePath(QStringLiteral("pref.ini")));
        // Points the services at the test server; it has to happen before any test makes a
        // request.
        alamat::aturUntukUji({}, {}, server.alamat());
        uji::terapkanTema(false);
    }
    void init()
    {
        server.bersihkan();
        // The preferences file is shared by the whole run, so values kept by one test are removed
        // before the next.
        preferensi().clear();
        ChatStore::reset();
        // Opening a room marks it as read only while the window is in front, so every test starts
        // from that state.
        ChatStore::aturJendelaAktif(true);
        dibuka.clear();
    }
    void cleanup()
    {
        // The window goes first so that the panel makes no more requests, then the network runs
        // dry, and only then is the store reset. In another order a late answer could fill the
        // store again for the next test.
        host.reset();
        QVERIFY(uji::tungguJaringanSepi());
        ChatStore::reset();
        uji::terapkanTema(false);
    }
    void cleanupTestCase()
    {
        aturPreferensiUji(QString());
        alamat::pulihkan();
    }

    // ---- texts ------------------------------------------------------------------------------

    void jamPendek_data()
    {
        QTest::addColumn<QDateTime>("waktu");
        QTest::addColumn<QString>("harap");
        // Half past midnight, so that 23:59 is only 31 minutes ago and still has to read
        // "Kemarin": the calendar day counts, not 24 hours.
        const QDateTime kini(QDate(2026, 3, 7), QTime(0, 30));
        QTest::newRow("hari ini") << QDateTime(QDate(2026, 3, 7), QTime(0, 5)) << "00:05";
        QTest::newRow("kemarin") << QDateTime(QDate(2026, 3, 6), QTime(23, 59)) << "Kemarin";
        QTest::newRow("lebih lama") << QDateTime(QDate(2026, 3, 5), QTime(9, 0)) << "05/03";
        QTest::newRow("tanpa waktu") << QDateTime() << "";
    }
    void jamPendek()
    {
        QFETCH(QDateTime, waktu);
        QFETCH(QString, harap);
        // An invalid QDateTime stands for a message without a time and is passed on as nullopt.
        const std::optional<QDateTime> w = waktu.isValid() ? std::optional<QDateTime>(waktu) : std::nullopt;
        // The current time must stay equal to kini in the data function, or the rows lose their
        // meaning.
        QCOMPARE(chat::jamPendek(w, QDateTime(QDate(2026, 3, 7), QTime(0, 30))), harap);
    }

    void cuplikan_data()
    {
        QTest::addColumn<QString>("kry");
        QTest::addColumn<QString>("teks");
        QTest::addColumn<bool>("lampiran");
        QTest::addColumn<QString>("harap");
        // The sender is the user, so the name is replaced by "Kamu".
        QTest::newRow("sendiri") << "7"
                                 << "oke" << false << "Kamu: oke";
        // Only the first word of the name is used, with a capital, and the line break becomes a
        // space to keep the preview on one line.
        QTest::newRow("orang lain, kata pertama") << "9"
                                                  << "baris 1\nbaris 2" << false << "Budi: baris 1 baris 2";
        QTest::newRow("lampiran saja") << "9"
                                       << "" << true << "Budi: 📎 BK-005";
        // Neither text nor attachment: a general word fills the gap, without the clip sign of the
        // row above.
        QTest::newRow("kosong") << "9"
                                << "" << false << "Budi: Lampiran";
    }
    void cuplikan()
    {
        QFETCH(QString, kry);
        QFETCH(QString, teks);
        QFETCH(bool, lampiran);
        QFETCH(QString, harap);
        // The store has to know that the user is 7 before it can be decided whose message this is.
        ringkas();
        Pesan p;
        p.id = "1";
        p.kry = kry;
        p.teks = teks;
        p.lampiran = lampiran;
        QCOMPARE(chat::cuplikan(PesanChat::fromJson(objPesan(p))), harap);
        QCOMPARE(chat::cuplikan(std::nullopt), QStringLiteral("Belum ada pesan"));
    }

    // Runs and date lines: 4 min 59 s continues, 5 min starts a new run; no time never continues
    // and has no date line; another day has a date line.
    void runDanTanggal_data()
    {
        QTest::addColumn<QString>("waktuA");
        QTest::addColumn<QString>("waktuB");
        QTest::addColumn<QString>("kryB");
        QTest::addColumn<bool>("lanjut");
        QTest::addColumn<bool>("tanggal");
        // 299 seconds apart, the longest gap that still continues a run.
        QTest::newRow("4:59") << "2026-03-05T10:00:00"
                              << "2026-03-05T10:04:59"
                              << "9" << true << false;
        QTest::newRow("5:00") << "2026-03-05T10:00:00"
                              << "2026-03-05T10:05:00"
                              << "9" << false << false;
        QTest::newRow("pengirim lain") << "2026-03-05T10:00:00"
                                       << "2026-03-05T10:01:00"
                                       << "8" << false << false;
        // The second time cannot be read, so the message has none: it neither continues the run
        // nor gets a date line.
        QTest::newRow("tanpa waktu") << "2026-03-05T10:00:00"
                                     << "0000-00-00"
                                     << "9" << false << false;
        // The reverse case: there is no earlier day to compare with, so the second message does
        // get its date line.
        QTest::newRow("sesudah tanpa waktu") << ""
                                             << "2026-03-05T10:01:00"
                                             << "9" << false << true;
        // Only 90 seconds apart, well within a run, but the change of day breaks it and brings a
        // date line.
        QTest::newRow("hari lain") << "2026-03-04T23:59:00"
                                   << "2026-03-05T00:00:30"
                                   << "9" << false << true;
    }
    void runDanTanggal()
    {
        QFETCH(QString, waktuA);
        QFETCH(QString, waktuB);
        QFETCH(QString, kryB);
        QFETCH(bool, lanjut);
        QFETCH(bool, tanggal);
        Pesan a;
        a.id = "1";
        a.waktu = waktuA;
        Pesan b;
        b.id = "2";
        b.waktu = waktuB;
        b.kry = kryB;
        const PesanChat ma = PesanChat::fromJson(objPesan(a));
        const PesanChat mb = PesanChat::fromJson(objPesan(b));
        QCOMPARE(chat::lanjutRun(&ma, mb), lanjut);
        QCOMPARE(chat::adaTanggal(&ma, mb), tanggal);
        // With no message before it, the first one gets a date line exactly when it has a time.
        QCOMPARE(chat::adaTanggal(nullptr, ma), ma.waktu.has_value());

        // The list draws the same: a run has no second sender line.
        DaftarPesan d;
        // Gives the list a real size, so that it can lay out its rows without being shown.
        d.resize(420, 600);
        d.setRuang(true, QStringLiteral("7"));
        d.setPesan({ma, mb});
        QCOMPARE(d.lanjutDi(1), lanjut);
        // Neither sender is the user 7, so in a group room the sender line depends only on whether
        // the run continues.
        QCOMPARE(d.pengirimDi(1), !lanjut);
    }

    void teksTanggal()
    {
        QCOMPARE(chat::teksTanggal(QDate(2026, 3, 5), QDate(2026, 3, 5)), QStringLiteral("Hari ini"));
        // Any day other than today, even yesterday, is written in full here, unlike the short form
        // in the room list.
        QCOMPARE(chat::teksTanggal(QDate(2026, 3, 5), QDate(2026, 3, 6)), tanggalPanjang(QDate(2026, 3, 5)));
    }

    // One's own bubble: a single check mark once stored, a clock while sending, an error outline.
    void ikonStatus()
    {
        QCOMPARE(chat::ikonStatus(StatusPesan::terkirim), QStringLiteral("check_rounded"));
        QCOMPARE(chat::ikonStatus(StatusPesan::mengirim), QStringLiteral("schedule"));
        QCOMPARE(chat::ikonStatus(StatusPesan::gagal), QStringLiteral("error_outline"));
    }

    // The avatars' initial (room rows, picker, a sender in a group room): a whole character.
    void hurufAvatar_data()
    {
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QString>("huruf");
        QTest::newRow("huruf kecil") << QStringLiteral("  rina") << QStringLiteral("R");
        QTest::newRow("kosong") << QStringLiteral("   ") << QStringLiteral("?");
        // This emoji takes two UTF-16 units. Taking the first QChar would give half a character.
        QTest::newRow("emoji") << QStringLiteral("😀 Budi") << QStringLiteral("😀");
    }
    void hurufAvatar()
    {
        QFETCH(QString, nama);
        QFETCH(QString, huruf);
        QCOMPARE(lotwise::hurufAvatar(nama), huruf);
    }

    // ---- room list --------------------------------------------------------------------------

    void daftarRuang()
    {
        buatPanel();
        auto *d = qobject_cast<chat::DaftarRuang *>(panel->isi());
        QVERIFY(d);
        QVERIFY(d->memuat());                                        // the progress indicator until the first summary
        QTRY_VERIFY(server.jumlah(kPath) == 1 || ChatStore::siap()); // the panel asked for it itself
        // This one argument closes the rooms array itself and opens a second "online" member,
        // which the closing characters added by ringkas() complete. The object then has "online"
        // twice, first with 9 and then empty; Boost.JSON keeps the last, so nobody is online. The
        // unread count comes as text, "3", and has to be read as a number.
        ringkas(R"({"ruang":"semua","belum":"3","terakhir":{"id":"4","kry":"9","oleh":"budi santoso","teks":"a\nb",)"
                R"("waktu":"2026-03-05T10:00:00"}},{"ruang":"dm-7--9","belum":0}],"online":[)");
        QTRY_VERIFY(!d->memuat());
        // Row 0 is the group heading and row 1 the room for everyone; the heading for private
        // rooms is row 7 and the first private room row 8. Further rows in between would shift the
        // indexes below.
        const QList<BarisChat> b = barisRuang();
        QCOMPARE(b.at(0).judul, QStringLiteral("GRUP"));
        QCOMPARE(b.at(1).judul, QStringLiteral("Semua (satu perusahaan)"));
        QCOMPARE(b.at(1).ikon, QStringLiteral("groups"));
        QCOMPARE(b.at(1).lencana, 3);
        QVERIFY(b.at(1).tebal);
        QCOMPARE(b.at(1).sub, QStringLiteral("Budi: a b"));
        QCOMPARE(b.at(7).judul, QStringLiteral("PESAN PRIBADI"));
        // The private room's title is the server's name as given; its dot follows presence.
        QCOMPARE(b.at(8).judul, QStringLiteral("budi santoso"));
        QVERIFY(!b.at(8).online);
        QCOMPARE(b.at(8).sub, QStringLiteral("Belum ada pesan"));
        // Nobody online: no subtitle.
        QVERIFY(d->kepala()->sub()->isHidden());

        // A presence push, with no new summary: both the header's count and the dot in the room's
        // row have to follow it.
        ChatStore::hadir(bj::object{{"id", "9"}, {"online", true}});
        QTRY_COMPARE(d->kepala()->sub()->teks(), QStringLiteral("1 orang sedang online"));
        QVERIFY(barisRuang().at(8).online);

        // A tap opens the room.
        server.jawab(kPath, JawabanUji::json(halaman({})));
        // The tap changes ruangTerbuka in the store, and the panel has switched to the
        // conversation by the time the call returns.
        d->daftar()->ketuk(8);
        QCOMPARE(ChatStore::ruangTerbuka.value(), std::optional<QString>(QStringLiteral("dm-7--9")));
        QVERIFY(qobject_cast<chat::Percakapan *>(panel->isi()));
    }

    void tanpaPribadiDanSpanduk()
    {
        buatPanel();
        ringkas();
        const QList<BarisChat> b = barisRuang();
        // With no private rooms the section is not empty but ends in a note row, which has its own
        // kind and is not a room.
        QCOMPARE(b.last().jenis, BarisChat::Jenis::Catatan);
        QCOMPARE(b.last().judul, QStringLiteral("Belum ada. Klik ✎ di atas untuk mengirim pesan ke satu orang."));

        // A share that starts while the picker is shown brings the room list back.
        panel->setBaru(true);
        QCOMPARE(panel->tampilan(), PanelChat::Tampilan::Orang);
        ChatStore::ruangTerbuka = std::nullopt;
        // An attachment without a room leaves the choice of room to the user, so the list appears
        // with a banner above it.
        ChatStore::buka(LampiranChat{"booking", "B-5", "BK-005", "Ani", "P1"});
        QCOMPARE(panel->tampilan(), PanelChat::Tampilan::Ruang);
        auto *d = qobject_cast<chat::DaftarRuang *>(panel->isi());
        QTRY_VERIFY(!d->spanduk()->isHidden());
        QCOMPARE(d->teksSpanduk()->teks(), QStringLiteral("Pilih ruang untuk membagikan BK-005"));
        gambar(QStringLiteral("chat_daftar_ruang_bagikan_lebar"));
        d->spanduk()->findChild<IkonBulat *>(QStringLiteral("batalBagikan"))->klik();
        // The waiting attachment lives in the store and not in the banner; the banner hides
        // because the store's value is gone.
        QVERIFY(!ChatStore::lampiranDraf.value());
        QTRY_VERIFY(d->spanduk()->isHidden());
    }

    // ---- people picker ----------------------------------------------------------------------

    void pilihOrang()
    {
        buatPanel();
        ringkas(R"({"ruang":"semua","belum":0})", R"("online":["15"])");
        qobject_cast<chat::DaftarRuang *>(panel->isi())->tombolBaru()->klik();
        auto *p = qobject_cast<chat::PilihOrang *>(panel->isi());
        QVERIFY(p);
        QCOMPARE(panel->tampilan(), PanelChat::Tampilan::Orang);
        QCoreApplication::processEvents();
        // The user is never listed; online first, then users of the app, then the rest.
        QStringList urut;
        for (const BarisChat &b : p->daftar()->baris())
            urut.append(b.kunci);
        // 15 is online. 9 is offline but uses the app. 12 is marked as not using it and therefore
        // comes last.
        QCOMPARE(urut, QStringList({"15", "9", "12"}));
        QCOMPARE(p->daftar()->baris().at(1).judul, QStringLiteral("Budi Santoso"));
        QCOMPARE(p->daftar()->baris().at(1).sub, QStringLiteral("Kepala Kasir · offline"));
        QCOMPARE(p->daftar()->baris().at(2).sub, QStringLiteral("ADM KPR · belum memakai aplikasi"));

        // The job title is searched too; a filter that matches nobody is echoed as plain text.
        QTest::keyClicks(p->kolomCari()->edit(), QStringLiteral("  KPR "));
        // Spaces around the search text are dropped, otherwise "  KPR " would match nothing.
        QCOMPARE(p->cari(), QStringLiteral("KPR"));
        // Only 12 is left: its title "adm kpr" matches although the case differs.
        QCOMPARE(p->daftar()->baris().size(), 1);
        p->kolomCari()->edit()->setText(QStringLiteral("<b>zz</b>"));
        QCOMPARE(p->daftar()->baris().at(0).judul, QStringLiteral("Tidak ada yang cocok dengan \"<b>zz</b>\"."));
        gambar(QStringLiteral("chat_pilih_orang_lebar"));

        // Clearing the filter brings back the three rows, so row 1 is 9 again and the tap opens
        // the private room of 7 and 9.
        p->kolomCari()->edit()->clear();
        server.jawab(kPath, JawabanUji::json(halaman({})));
        p->daftar()->ketuk(1);
        QCOMPARE(ChatStore::ruangTerbuka.value(), std::optional<QString>(QStringLiteral("dm-7--9")));
        // The picker's flag is cleared when a person is chosen; if it stayed set, leaving the
        // conversation would lead back to the picker.
        QVERIFY(!panel->baru());
        // Leaving the conversation shows the room list.
        ChatStore::ruangTerbuka = std::nullopt;
        QCOMPARE(panel->tampilan(), PanelChat::Tampilan::Ruang);
    }

    // ---- conversation -----------------------------------------------------------------------

    void kirimDenganEnter()
    {
        buatPanel();
        ringkas();
        chat::Percakapan *c = bukaRuang(QStringLiteral("semua"), halaman(deret(1, 3)));
        QCOMPARE(c->isiTampil(), QStringLiteral("pesan"));
        QCOMPARE(c->kepala()->sub()->teks(), QStringLiteral("Semua orang di perusahaan"));
        QPlainTextEdit *e = c->kolom()->edit();
        // The field takes the focus when the room opens, without a click.
        QTRY_VERIFY(e->hasFocus());

        // Spaces alone are not sent, and stay in the field.
        QTest::keyClicks(e, QStringLiteral("   "));
        tekan(e, Qt::Key_Return);
        QCOMPARE(e->toPlainText(), QStringLiteral("   "));
        e->clear();

        // Shift+Enter breaks the line; Enter sends and clears the field, which keeps the focus.
        server.antri(kPath, JawabanUji::json(R"({"pesan":{"id":"99","ruang":"semua","teks":"a\nb","kry":"7"}})"));
        QTest::keyClicks(e, QStringLiteral("a"));
        tekan(e, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(e, QStringLiteral("b"));
        // The key on the number pad is a different key code with its own modifier, and it has to
        // send just like Return.
        tekan(e, Qt::Key_Enter, Qt::KeypadModifier);
        // Checked straight after the key press: the field is emptied when sending starts, not when
        // the answer arrives.
        QCOMPARE(e->toPlainText(), QString());
        QVERIFY(e->hasFocus());
        // The count includes the summary and page requests made earlier on the same path; the
        // fourth request is the send.
        QTRY_COMPARE(server.jumlah(kPath), 4);
        const uji::PermintaanTercatat r = server.terakhir();
        QCOMPARE(r.metode, QByteArray("POST"));
        std::optional<bj::object> body =
            json::uraiObjek(std::string_view(r.body.constData(), std::size_t(r.body.size())));
        QVERIFY(body);
        QCOMPARE(QString::fromStdString(std::string(body->at("teks").as_string())), QStringLiteral("a\nb"));
        // Three loaded messages and the sent one. The row shown while sending and the server's
        // stored copy must end up as a single row.
        QTRY_COMPARE(c->daftar()->jumlah(), 4);
        QVERIFY(c->daftar()->diBawah());
    }

    // With an attachment waiting, any room shows its bar; an empty text sends the attachment alone.
    void lampiranSaja()
    {
        buatPanel();
        ringkas();
        // Set directly in the store before the room is opened; bukaRuang() passes no attachment,
        // and the waiting one has to survive that.
        ChatStore::lampiranDraf = LampiranChat{"booking", "B-5", "BK-005", "Ani · A1", "P1"};
        chat::Percakapan *c = bukaRuang(QStringLiteral("bagian-kasir"), halaman({}));
        QCOMPARE(c->isiTampil(), QStringLiteral("kosong"));
        QCOMPARE(c->teksKosong()->teks(), QStringLiteral("Belum ada pesan. Tulis pesan pertama di bawah."));
        QVERIFY(!c->barLampiran()->isHidden());
        QCOMPARE(c->teksLampiran()->teks(), QStringLiteral("BK-005 · Ani · A1"));
        server.antri(kPath, JawabanUji::json(R"({"pesan":{"id":"5","ruang":"bagian-kasir","teks":"","kry":"7",)"
                                             R"("lampiran":{"jenis":"booking","id":"B-5","judul":"BK-005"}}})"));
        tekan(c->kolom()->edit(), Qt::Key_Return);
        // The draft is taken at once, so a second Enter would not send the same attachment again.
        QVERIFY(!ChatStore::lampiranDraf.value());
        QTRY_VERIFY(c->barLampiran()->isHidden());
        QByteArray body;
        // The macro evaluates this lambda again on each try. It goes through all recorded
        // requests, so it does not matter whether the POST is the latest one.
        QTRY_VERIFY([&] {
            for (const uji::PermintaanTercatat &r : server.permintaan())
                if (r.metode == "POST")
                    body = r.body;
            return !body.isEmpty();
        }());
        // The empty text is still sent as a "teks" member and not left out.
        QVERIFY2(body.contains(R"("lampiran":{"jenis":"booking","id":"B-5")") && body.contains(R"("teks":"")"),
                 body.constData());

        // The card opens the attachment through the shell's action.
        QTRY_COMPARE(c->daftar()->jumlah(), 1);
        // The card's rectangle exists only once the new row has been laid out.
        QCoreApplication::processEvents();
        const QRectF kartu = c->daftar()->kotakLampiran(0);
        QVERIFY(!kartu.isNull());
        // kotakLampiran() is in viewport coordinates, so the click goes to the viewport and not to
        // the list widget.
        QTest::mouseClick(c->daftar()->viewport(), Qt::LeftButton, {}, kartu.center().toPoint());
        QCOMPARE(dibuka.size(), 1);
        QCOMPARE(dibuka.at(0).id, QStringLiteral("B-5"));
    }

    // A private room whose partner is not among the users: the id as title, "offline"; the empty
    // text names the partner as not using the app. The header title-cases the server's name.
    void ruangPribadi_data()
    {
        QTest::addColumn<QString>("ruang");
        QTest::addColumn<QString>("judul");
        QTest::addColumn<QString>("sub");
        // The partner is the member that is not 7. It stands second in dm-7--9 and first in
        // dm-44--7, so its position does not tell.
        QTest::newRow("dikenal") << "dm-7--9"
                                 << "Budi Santoso"
                                 << "Kepala Kasir · offline";
        QTest::newRow("tidak dikenal") << "dm-44--7"
                                       << "44"
                                       << "offline";
    }
    void ruangPribadi()
    {
        QFETCH(QString, ruang);
        QFETCH(QString, judul);
        QFETCH(QString, sub);
        buatPanel();
        // With 9 offline, both rows lead to the same sentence about a partner who does not have
        // the app open.
        ringkas(R"({"ruang":"semua","belum":0})", R"("online":[])");
        chat::Percakapan *c = bukaRuang(ruang, halaman({}));
        QCOMPARE(c->kepala()->judul()->teks(), judul);
        QCOMPARE(c->kepala()->sub()->teks(), sub);
        QCOMPARE(c->teksKosong()->teks(), QStringLiteral("Belum ada pesan. ") + judul +
                                              QStringLiteral(" sedang tidak membuka aplikasi, pesanmu tersimpan dan "
                                                             "terbaca saat ia membukanya."));
    }

    // A failed first load shows the error with "Coba lagi"; a failed older page leaves the list.
    void gagalMuat()
    {
        buatPanel();
        ringkas();
        server.antri(kPath, JawabanUji::dengan(500, "{}"));
        ChatStore::buka(std::nullopt, QStringLiteral("semua"));
        auto *c = qobject_cast<chat::Percakapan *>(panel->isi());
        QTRY_VERIFY(!c->memuat());
        QCOMPARE(c->isiTampil(), QStringLiteral("galat"));
        QCOMPARE(c->teksGalat()->teks(), QStringLiteral("Gagal memuat pesan. Periksa koneksi lalu coba lagi."));
        gambar(QStringLiteral("chat_gagal_lebar"));

        // Sixty messages with ids 61 to 120 and "lagi" set, so the next step has an older page to
        // ask for.
        server.antri(kPath, JawabanUji::json(halaman(deret(61, 60), true)));
        c->tombolCobaLagi()->klik();
        QTRY_VERIFY(!c->memuat());
        QCOMPARE(c->isiTampil(), QStringLiteral("pesan"));
        QVERIFY(c->daftar()->muatAktif());

        server.antri(kPath, JawabanUji::dengan(500, "{}"));
        // The button for older messages sits above the first message, so the list has to be at the
        // top for the click to hit it.
        c->daftar()->verticalScrollBar()->setValue(0);
        QTest::mouseClick(c->daftar()->viewport(), Qt::LeftButton, {}, c->daftar()->kotakMuat().center().toPoint());
        QVERIFY(!c->daftar()->muatAktif()); // disabled while loading
        QTRY_VERIFY(!c->memuat());
        QCOMPARE(c->isiTampil(), QStringLiteral("pesan"));
        // The failed page neither clears nor shortens the list, and the button works again for
        // another try.
        QCOMPARE(c->daftar()->jumlah(), 60);
        QVERIFY(c->daftar()->muatAktif());
    }

    // An older page keeps the view where it was: the message at the top stays at the same place.
    void muatSebelumnyaTetapDiTempat()
    {
        buatPanel();
        ringkas();
        chat::Percakapan *c = bukaRuang(QStringLiteral("semua"), halaman(deret(91, 60), true));
        DaftarPesan *d = c->daftar();
        QVERIFY(d->diBawah());
        d->verticalScrollBar()->setValue(0);
        QVERIFY(d->adaTombolMuat());
        // Measured in the viewport before loading; the same message has to be back at this height
        // afterwards.
        const qreal yAwal = d->kotakGelembung(0).top();
        const QString idAwal = d->pesan(0).id;

        server.antri(kPath, JawabanUji::json(halaman(deret(31, 60), true)));
        QTest::mouseClick(d->viewport(), Qt::LeftButton, {}, d->kotakMuat().center().toPoint());
        QTRY_VERIFY(!c->memuat());
        QTRY_COMPARE(d->jumlah(), 120);
        // The next page is asked for by the oldest id already held: the list starts at 91.
        QCOMPARE(QUrlQuery(QString::fromLatin1(server.terakhir().query)).queryItemValue("sebelum"),
                 QStringLiteral("91"));
        // Sixty older messages, ids 31 to 90, now come first, so the former first message has
        // moved from index 0 to 60.
        const int i = 60;
        QCOMPARE(d->pesan(i).id, idAwal);
        // Up to one pixel is allowed, since row positions are fractions while the scroll bar moves
        // in whole pixels.
        QVERIFY2(std::abs(d->kotakGelembung(i).top() - yAwal) <= 1.0,
                 qPrintable(QStringLiteral("%1 vs %2").arg(d->kotakGelembung(i).top()).arg(yAwal)));

        // The last page takes the button away.
        server.antri(kPath, JawabanUji::json(halaman(deret(1, 30), false)));
        d->verticalScrollBar()->setValue(0);
        QTest::mouseClick(d->viewport(), Qt::LeftButton, {}, d->kotakMuat().center().toPoint());
        // The last page adds ids 1 to 30, which makes 120 + 30 = 150.
        QTRY_COMPARE(d->jumlah(), 150);
        QTRY_VERIFY(!d->adaTombolMuat());
    }

    // A new message, a presence change or a send's state touches only its rows.
    void pembaruanTanpaUkurUlang()
    {
        buatPanel();
        ringkas();
        chat::Percakapan *c = bukaRuang(QStringLiteral("semua"), halaman(deret(1, 200)));
        DaftarPesan *d = c->daftar();
        // Counts how often a row has been measured. The differences below show how much work one
        // change causes in a list of 200.
        const int awal = d->jumlahUkur();
        ChatStore::hadir(bj::object{{"id", "9"}, {"online", false}});
        QCoreApplication::processEvents();
        // A second round handles events that were posted while the first was running.
        QCoreApplication::processEvents();
        QCOMPARE(d->jumlahUkur(), awal);
        Pesan p;
        p.id = "500";
        p.waktu = QDateTime::currentDateTime().toString(Qt::ISODate);
        ChatStore::terima(objPesan(p));
        QTRY_COMPARE(d->jumlah(), 201);
        // One new message may cost two measurements at most; measuring the whole list again would
        // add about 200.
        QVERIFY(d->jumlahUkur() - awal <= 2);
        QVERIFY(d->diBawah());
    }

    // Markup stays text; a selection copies it as written.
    void markupSebagaiTeks()
    {
        buatPanel();
        ringkas();
        Pesan p;
        p.id = "1";
        p.teks = QStringLiteral("<b>tebal</b> <img src=\"file:x.png\"> <a href=\"http://x\">x</a>");
        chat::Percakapan *c = bukaRuang(QStringLiteral("semua"), halaman({p}));
        // Selecting and copying goes through the text layout, so tags read as formatting would be
        // missing from the result.
        c->daftar()->pilihSemua(0);
        QCOMPARE(c->daftar()->teksTerpilih(), p.teks);
    }

    // A text over 2,000 characters is cut between whole characters, and the field says so.
    void batasTeks()
    {
        buatPanel();
        ringkas();
        chat::Percakapan *c = bukaRuang(QStringLiteral("semua"), halaman({}));
        const QString emoji = QStringLiteral("👍🏽");
        // The emoji is a thumb and a skin tone, two UTF-16 units each, so the text has 1998 + 4 =
        // 2002 units. A plain cut at 2000 would keep the thumb and lose its tone; the whole emoji
        // has to go, leaving 1998.
        const QString teks = QString(1998, u'a') + emoji; // the emoji straddles the limit
        c->kolom()->edit()->insertPlainText(teks);
        QCOMPARE(c->kolom()->teks(), QString(1998, u'a'));
        QVERIFY(!c->kolom()->catatanPotong()->isHidden());
        // textCursor() returns a copy, but the copy edits the same document. This change stays
        // under the limit, so the note about the cut disappears.
        c->kolom()->edit()->textCursor().deletePreviousChar();
        QVERIFY(c->kolom()->catatanPotong()->isHidden());
    }

    // While the window is not in front the open room is not read: the message counts, the task
    // bar is asked to flash; on activation it is read.
    void jendelaTidakAktif()
    {
        buatPanel();
        ringkas();
        bukaRuang(QStringLiteral("semua"), halaman(deret(1, 2)));
        // The room stays open in the panel; only the window's state changes, so that alone decides
        // whether the message counts as read.
        ChatStore::aturJendelaAktif(false);
        Pesan p;
        p.id = "50";
        ChatStore::terima(objPesan(p));
        QCoreApplication::processEvents();
        QCOMPARE(ChatStore::belum(QStringLiteral("semua")), 1);
        QCOMPARE(panel->jumlahPeringatan(), 1);
        ChatStore::aturJendelaAktif(true);
        // No further message or click is needed: coming to the front is enough to read the open
        // room.
        QCOMPARE(ChatStore::belum(QStringLiteral("semua")), 0);
    }

    // ---- frame -----------------------------------------------------------------------------

    void bingkai_data()
    {
        QTest::addColumn<QSize>("ukuran");
        QTest::addColumn<QRect>("kartu");
        // Wide: a card 420 px wide, 14 px from the right, so its left is 1100 - 14 - 420 = 666. It
        // starts 8 px from the top and is 700 - 22 = 678 high, which leaves 14 px below.
        QTest::newRow("lebar") << QSize(1100, 700) << QRect(1100 - 14 - 420, 8, 420, 700 - 22);
        // Narrow: the card fills the window, with no margins.
        QTest::newRow("sempit") << QSize(600, 700) << QRect(0, 0, 600, 700);
    }
    void bingkai()
    {
        QFETCH(QSize, ukuran);
        QFETCH(QRect, kartu);
        buatPanel(ukuran);
        QVERIFY(panel->isHidden()); // closed: built, but takes no input
        ChatStore::terbuka = true;
        QVERIFY(panel->isVisible());
        // The value runs to 1.0 as the panel opens; only then is the card compared with its final
        // place.
        QTRY_COMPARE(panel->nilai(), 1.0);
        QCOMPARE(panel->kotakKartu(), kartu);
        // A tap outside the card closes it (only in the wide layout is there an outside).
        if (kartu.left() > 0) {
            // The point is well left of the card's edge at 666, so it falls on the panel's free
            // area.
            QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(20, 300));
            QVERIFY(!ChatStore::terbuka.value());
            QTRY_VERIFY(panel->isHidden());
        } else {
            // The narrow card covers everything, so here the Escape key is used to close the
            // panel.
            QTest::keyClick(panel, Qt::Key_Escape);
            QVERIFY(!ChatStore::terbuka.value());
        }
    }

    // ---- pictures ---------------------------------------------------------------------------

    void gambarPanel_data()
    {
        QTest::addColumn<bool>("gelap");
        QTest::addColumn<QSize>("ukuran");
        QTest::newRow("terang_lebar") << false << QSize(1200, 780);
        QTest::newRow("gelap_lebar") << true << QSize(1200, 780);
        QTest::newRow("terang_sempit") << false << QSize(420, 780);
        QTest::newRow("gelap_sempit") << true << QSize(420, 780);
    }
    void gambarPanel()
    {
        QFETCH(bool, gelap);
        QFETCH(QSize, ukuran);
        if (uji::folderGambar().isEmpty())
            QSKIP("LOTWISE_GAMBAR tidak diatur");
        // The row name ends the file name, so the four variants do not overwrite one another.
        const QString akhir = QString::fromLatin1(QTest::currentDataTag());
        uji::terapkanTema(gelap);
        buatPanel(ukuran);
        // The current time makes the first row show a clock time, while the fixed date in the
        // private room shows the form for older days.
        const QByteArray kini = QDateTime::currentDateTime().toString(Qt::ISODate).toUtf8();
        ringkas(R"({"ruang":"semua","belum":"3","terakhir":{"id":"4","kry":"9","oleh":"budi santoso",)"
                R"("teks":"Unit A1 sudah akad","waktu":")" +
                    kini +
                    R"("}},{"ruang":"bagian-kasir","belum":0,"terakhir":null},{"ruang":"dm-7--9","belum":1,)"
                    R"("terakhir":{"id":"8","kry":"9","oleh":"budi santoso","teks":"Kwitansi sudah saya kirim",)"
                    R"("waktu":"2026-03-05T09:00:00"}})",
                R"("online":["9","15"])");
        ChatStore::terbuka = true;
        gambar(QStringLiteral("chat_ruang_") + akhir);

        // Six messages, of which ids 3 and 6 are the user's own. Index 2 is id 3, so the
        // attachment card without text appears in one of the user's own bubbles.
        QList<Pesan> pesan = deret(1, 6);
        pesan[1].teks =
            QStringLiteral("Baris satu\nBaris dua dengan teks yang cukup panjang supaya terbungkus ke baris "
                           "berikutnya di dalam gelembung 😀👍🏽");
        pesan[2].lampiran = true;
        pesan[2].teks.clear();
        pesan[4].teks = QStringLiteral("<b>markup</b> <img src=\"file:x.png\">");
        chat::Percakapan *c = bukaRuang(QStringLiteral("semua"), halaman(pesan, true));
        Q_UNUSED(c);
        // Queued after the page has loaded, so that it answers the send below and leaves a failed
        // message in the picture.
        server.antri(kPath, JawabanUji::dengan(500, R"({"pesan":"Pesan kosong."})"));
        ChatStore::lampiranDraf = LampiranChat{"booking", "B-5", "BK-005", "Ani · A1", "P1"};
        c->kolom()->setTeks(QStringLiteral("Pesan yang gagal terkirim"));
        c->kirim();
        // The failed message stays in the store's list for the room; its state is waited for
        // before the picture is taken.
        QTRY_VERIFY(ChatStore::pesan(QStringLiteral("semua")).last().status == StatusPesan::gagal);
        // Set only after the first send has taken its own attachment, so the picture shows the
        // failed message and a waiting attachment bar together.
        ChatStore::lampiranDraf = LampiranChat{"booking", "B-7", "BK-007", "Dodi · B2", "P1"};
        gambar(QStringLiteral("chat_percakapan_") + akhir);
    }
};

// Provides main() with a QApplication. The moc output is included in this source because the test
// class has no header.
QTEST_MAIN(PanelChatTest)
#include "panel_chat_test.moc"
