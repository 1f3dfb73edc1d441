/*
 * Drives the loading overlay, the appearing list items, the step switcher, the dialog layers and
 * the animated numbers of lotwise through their public calls, mostly in real shown windows, and
 * compares what they report. Dialogs are coroutines here: a builder callback hands the layer back
 * to the test, simpanHasil() stores the awaited result, and polling checks run the event loop
 * until it arrives. Time is handled in three ways: short durations with QTRY polling, a clock or
 * animation clock the test moves itself, and made-up event times for presses. Dialog duration and
 * the count of active loading cards are shared between tests, so a test must not leave either one
 * changed for the next.
 */
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <limits>

#include <QCoroTask>

#include "gerak_uji.h"
#include "theme.h"
#include "uji.h"
#include "widgets/kontrol.h"
#include "widgets/lapisan_muat.h"
#include "widgets/motion.h"

using namespace lotwise;
using lotwise::uji::kirimTekan;
using lotwise::uji::klikDi;

namespace {

// A shown window holding a loading overlay over a page with one button.
struct HalamanMuat {
    // Owns the whole tree: the layouts hand the overlay, the page and the button to this window,
    // so the two raw pointers below are borrowed and die with it.
    QWidget jendela;
    QPushButton *tombol;
    LapisanMuat *lapisan;

    // The default of 40 ms keeps fades short enough to wait for, yet leaves a moment in which a
    // card that is fading out can still be observed.
    explicit HalamanMuat(int durasiMs = 40)
    {
        GayaLapisanMuat g;
        g.durasiMs = durasiMs;
        auto *isi = new QWidget;
        auto *kolom = new QVBoxLayout(isi);
        tombol = new QPushButton(QStringLiteral("Simpan"));
        kolom->addWidget(tombol);
        kolom->addStretch(1);
        lapisan = new LapisanMuat(isi, nullptr, g);
        lapisan->setPesan(QStringLiteral("Memuat data booking"));
        auto *akar = new QVBoxLayout(&jendela);
        // Without margins the overlay fills the window, so the place of the button is sure to lie
        // under it.
        akar->setContentsMargins(0, 0, 0, 0);
        akar->addWidget(lapisan);
        jendela.resize(640, 480);
    }

    // Gives false when the window does not get exposed in time. Callers check it first because
    // clicks by screen position and painting both need a window that is really on screen.
    bool tampil()
    {
        jendela.show();
        return QTest::qWaitForWindowExposed(&jendela);
    }
};

// The two optionals answer different questions: the outer one is empty until the dialog has
// finished, the inner one is empty when it finished without a value. The task is taken by value so
// that it lives in the coroutine frame across the co_await, while the target of keluar must
// outlive the whole wait.
QCoro::Task<> simpanHasil(QCoro::Task<std::optional<QVariant>> tugas, std::optional<std::optional<QVariant>> *keluar)
{
    *keluar = co_await std::move(tugas);
}

// Event times far from the ones QTest uses, each a few seconds after the one before.
quint64 waktuUji()
{
    // Static, so the time keeps growing across tests and data rows: the first call gives
    // 50,005,000 and the next 50,010,000. Gaps of 5 seconds keep two presses with successive times
    // from being taken for one double click.
    static quint64 waktu = 50'000'000;
    waktu += 5000;
    return waktu;
}

// A dialog surface of 400 × 280 with a plain text, an enabled and two disabled buttons, in a window
// of 800 × 600.
QWidget *permukaanUji(DialogMotion &d, QPushButton **aktif = nullptr)
{
    auto *isi = new QWidget;
    isi->setObjectName(QStringLiteral("permukaan"));
    // Centred in 800 × 600 this fixed size puts the surface at (200, 160). The points pressed in
    // the dialog tests are worked out from that, so a change here moves them all.
    isi->setFixedSize(400, 280);
    auto *v = new QVBoxLayout(isi);
    v->setContentsMargins(30, 30, 30, 30);
    // A plain label leaves a mouse press unhandled and Qt passes it on to the parents, so this
    // covers a press that travels outward from inside the surface.
    auto *teks = new QLabel(QStringLiteral("Nominal booking fee"), isi);
    teks->setObjectName(QStringLiteral("teks"));
    v->addWidget(teks);
    auto *mati = new QPushButton(QStringLiteral("Simpan"), isi);
    mati->setObjectName(QStringLiteral("mati"));
    mati->setEnabled(false);
    v->addWidget(mati);
    // The house button gets a case of its own beside the disabled QPushButton, since the two may
    // treat a press differently while disabled.
    auto *tombolMati = new Tombol(
        QStringLiteral("Simpan"), [] {}, isi);
    tombolMati->setObjectName(QStringLiteral("tombolMati"));
    tombolMati->setEnabled(false);
    v->addWidget(tombolMati);
    auto *hidup = new QPushButton(QStringLiteral("OK"), isi);
    hidup->setObjectName(QStringLiteral("ok"));
    // The connection belongs to the surface, not to the dialog, so the slot holds a guarded
    // pointer and does nothing once the dialog is gone.
    QPointer<DialogMotion> dp(&d);
    QObject::connect(hidup, &QPushButton::clicked, isi, [dp] {
        if (dp)
            dp->tutup(QStringLiteral("ok"));
    });
    v->addWidget(hidup);
    // Optional way out for the enabled button; callers that pass nothing find it by its object
    // name "ok".
    if (aktif)
        *aktif = hidup;
    return isi;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data is not a
// test itself: it fills the rows for the test of the same name, which then runs once per row.
class MotionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test, so its setup holds for all that follow.
    void initTestCase() { muatFont(); }

    void teksHitungDetik_data();
    void teksHitungDetik();
    void hitungDetikBerjalanSaatTampil();
    void lapisanMenghalangiKlik();
    void lapisanMuatAktif();
    void jedaMuncul_data();
    void jedaMuncul();
    void bingkaiMuncul();
    void munculSampaiAkhir();
    void munculBerkunciSekaliPerRute();
    void munculTersembunyiTidakTertinggal();
    void arahSwitcher();
    void arahSwitcherAnakBerefek();
    void dialogMemberiNilai();
    void dialogBarrier_data();
    void dialogBarrier();
    void dialogJendelaHilang();
    void lapisanPenuh();
    void dialogTekan_data();
    void dialogTekan();
    void dialogMenutupTidakMenerimaTekan();
    void dialogTekanPembukaBukanJawaban();
    void dialogPerubahanDitanya_data();
    void dialogPerubahanDitanya();
    void angkaAnimasi();
    void angkaAnimasiTepat_data();
    void angkaAnimasiTepat();
};

void MotionTest::teksHitungDetik_data()
{
    QTest::addColumn<qint64>("ms");
    // Chooses whether the row passes the 15 s threshold for the slow note. Rows with false get no
    // threshold at all, which is why 59999 ms and an hour stay without the note.
    QTest::addColumn<bool>("lambat");
    QTest::addColumn<QString>("teks");
    const QString catatan = QStringLiteral(" · server sedang lambat, tunggu sebentar");
    QTest::newRow("start") << qint64(0) << true << "0 detik";
    // Seconds are cut, not rounded: 14999 ms is still 14, and the note is also held back because
    // 14999 is below 15000. At exactly 15000 both change.
    QTest::newRow("whole seconds only") << qint64(14999) << true << "14 detik";
    QTest::newRow("slow note at 15 s") << qint64(15000) << true << QString(QStringLiteral("15 detik") + catatan);
    QTest::newRow("last second below a minute") << qint64(59999) << false << "59 detik";
    QTest::newRow("one minute") << qint64(60000) << false << "1 menit 00 detik";
    QTest::newRow("75 s") << qint64(75000) << true << QString(QStringLiteral("1 menit 15 detik") + catatan);
    QTest::newRow("seconds in two digits") << qint64(65000) << false << "1 menit 05 detik";
    // There is no unit above minutes: 3605000 ms is 3605 s, which is 60 × 60 + 5, so it reads as
    // 60 minutes and 5 seconds.
    QTest::newRow("an hour") << qint64(3605000) << false << "60 menit 05 detik";
    // A wall clock may be set back while counting, so a negative span is held at 0 instead of
    // showing a minus sign.
    QTest::newRow("a clock going back") << qint64(-5) << false << "0 detik";
}

void MotionTest::teksHitungDetik()
{
    QFETCH(qint64, ms);
    QFETCH(bool, lambat);
    QFETCH(QString, teks);
    // An empty optional means the note never appears, however long the wait.
    QCOMPARE(HitungDetik::teksUntuk(ms, lambat ? std::optional<qint64>(15000) : std::nullopt), teks);
}

void MotionTest::hitungDetikBerjalanSaatTampil()
{
    // Stands in for the real clock. The counter reads it through a reference, so it is declared
    // before the window and therefore outlives the counter inside it.
    qint64 jam = 1000000;
    QWidget jendela;
    auto *h = new HitungDetik(15000, &jendela);
    h->setJam([&jam] { return jam; });
    jam += 30000; // time before it is on screen does not count
    QCOMPARE(h->teks(), QStringLiteral("0 detik"));
    QVERIFY(!h->berdetak());
    jendela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&jendela));
    QVERIFY(h->berdetak());
    // The clock has already moved 30000 ms since construction, so 0 here shows that the start is
    // taken when the widget is shown.
    QCOMPARE(h->teks(), QStringLiteral("0 detik"));
    jam += 75000;
    QCOMPARE(h->teks(), QStringLiteral("1 menit 15 detik · server sedang lambat, tunggu sebentar"));
    // The note wraps onto a second line in a narrow card.
    QVERIFY(h->heightForWidth(250) > h->heightForWidth(2000));
    // The ticking follows visibility: hiding stops it so that an unseen counter causes no wakeups,
    // and showing starts it again.
    h->hide();
    QVERIFY(!h->berdetak());
    h->show();
    QVERIFY(h->berdetak());
    // Takes the current clock as the new start. The clock stands still at 1,105,000 here, so the
    // text must drop from 75 seconds to 0 with no time passing.
    h->mulaiUlang();
    QCOMPARE(h->teks(), QStringLiteral("0 detik"));
}

void MotionTest::lapisanMenghalangiKlik()
{
    HalamanMuat h;
    QVERIFY(h.tampil());
    // The first click is the baseline: it proves the button can be reached while the overlay is
    // idle, so the unchanged count later is due to the overlay.
    QSignalSpy klik(h.tombol, &QPushButton::clicked);
    QTest::mouseClick(h.tombol, Qt::LeftButton);
    QCOMPARE(klik.count(), 1);
    QVERIFY(!h.lapisan->kartuTampil());

    h.lapisan->setSibuk(true);
    QVERIFY(h.lapisan->kartuTampil());
    QCOMPARE(h.lapisan->teksKartu(), QStringLiteral("Memuat data booking…"));
    QCOMPARE(h.lapisan->hitung()->teks(), QStringLiteral("0 detik"));
    // Clicks at the button's place reach the overlay, not the button; the content stays visible.
    QWidget *diBawah = QApplication::widgetAt(h.tombol->mapToGlobal(h.tombol->rect().center()));
    QVERIFY(diBawah != h.tombol);
    QTest::mouseClick(diBawah, Qt::LeftButton);
    QCOMPARE(klik.count(), 1);
    QVERIFY(h.tombol->isVisible());
    // The card has to reach full opacity before it is told to leave, otherwise the fade out
    // checked below would start from a half shown card.
    QTRY_COMPARE_WITH_TIMEOUT(h.lapisan->opasitasKartu(), 1.0, 5000);

    // Not busy: input goes through at once, while the card still fades out.
    h.lapisan->setSibuk(false);
    // Checked straight after setSibuk(false), before the event loop runs again, so the card cannot
    // have finished fading.
    QVERIFY(h.lapisan->kartuTampil());
    QCOMPARE(QApplication::widgetAt(h.tombol->mapToGlobal(h.tombol->rect().center())), h.tombol);
    QTest::mouseClick(h.tombol, Qt::LeftButton);
    QCOMPARE(klik.count(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(!h.lapisan->kartuTampil(), 5000);
    QCOMPARE(h.lapisan->opasitasKartu(), 0.0);

    // Busy again: a new card whose counter starts from 0.
    h.lapisan->setPesan(QStringLiteral("Menyimpan"));
    // The message is changed while idle, so the new card must take the text that is current when
    // it appears; the ellipsis is added by the overlay, not by the caller.
    h.lapisan->setSibuk(true);
    QCOMPARE(h.lapisan->teksKartu(), QStringLiteral("Menyimpan…"));
    QCOMPARE(h.lapisan->hitung()->teks(), QStringLiteral("0 detik"));
    QVERIFY(h.lapisan->hitung()->berdetak());
}

void MotionTest::lapisanMuatAktif()
{
    // The count is shared by all overlays in the process. Starting from 0 also shows that the
    // overlays of earlier tests have been taken off it.
    QCOMPARE(LapisanMuat::aktif.value(), 0);
    auto halaman = std::make_unique<HalamanMuat>();
    auto dialog = std::make_unique<HalamanMuat>();
    QVERIFY(halaman->tampil());
    QVERIFY(dialog->tampil());
    halaman->lapisan->setSibuk(true);
    // Counted only after the card has been painted, never while it is being built.
    QCOMPARE(LapisanMuat::aktif.value(), 0);
    dialog->lapisan->setSibuk(true);
    // Both overlays are busy at once, so the shared value has to add up to 2 and not merely switch
    // on.
    QTRY_COMPARE_WITH_TIMEOUT(LapisanMuat::aktif.value(), 2, 5000);

    halaman->lapisan->setSibuk(false);
    QCOMPARE(LapisanMuat::aktif.value(), 2); // the card is still fading out
    QTRY_COMPARE_WITH_TIMEOUT(LapisanMuat::aktif.value(), 1, 5000);

    // A screen closed while loading takes its card with it.
    dialog.reset();
    // The deleted overlay is still counted right after the delete and drops out only when events
    // run. Code that waits for the count to reach 0 therefore has to let the event loop turn.
    QCOMPARE(LapisanMuat::aktif.value(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(LapisanMuat::aktif.value(), 0, 5000);

    // A card that never came on screen is never counted.
    halaman->jendela.hide();
    halaman->lapisan->setSibuk(true);
    uji::tenang(); // a card is counted a zero timer after it has been painted
    QCOMPARE(LapisanMuat::aktif.value(), 0);
    // Deleting an overlay that is busy but was never counted must not take one off either; a count
    // below 0 would show up here.
    halaman.reset();
    uji::tenang();
    QCOMPARE(LapisanMuat::aktif.value(), 0);
}

void MotionTest::jedaMuncul_data()
{
    QTest::addColumn<int>("indeks");
    QTest::addColumn<int>("jeda");
    // The rows follow 20 + 55 × index with the index held between 0 and 12: index 1 gives 75,
    // index 12 gives 20 + 660 = 680, and 200 gives 680 as well. The cap keeps a long list from
    // making its last rows wait for seconds; -4 is treated as 0.
    QTest::newRow("first") << 0 << 20;
    QTest::newRow("second") << 1 << 75;
    QTest::newRow("13th item") << 12 << 680;
    QTest::newRow("14th waits like the 13th") << 13 << 680;
    QTest::newRow("far down the list") << 200 << 680;
    QTest::newRow("negative index") << -4 << 20;
}

void MotionTest::jedaMuncul()
{
    QFETCH(int, indeks);
    QFETCH(int, jeda);
    QCOMPARE(Muncul::jedaMs(indeks), jeda);
}

void MotionTest::bingkaiMuncul()
{
    // The entrance alone: v through, sliding up from 18 below.
    QCOMPARE(Muncul::hitung(0, 3, 18, true, 0, 0).opasitas, 0.0);
    QCOMPARE(Muncul::hitung(0, 3, 18, true, 0, 0).geserY, 18.0);
    QCOMPARE(Muncul::hitung(1, 3, 18, true, 0, 0).geserY, 0.0);

    // Another page pushed over: items fade and drift up, one after another; the stagger stops
    // growing at the 9th item.
    auto tutup = [](int indeks, qreal nilai = 0.5) { return Muncul::hitung(1, indeks, 18, true, nilai, 0); };
    // At the same progress of 0.3 the first item is already fainter than the second, so the first
    // one leads and the others follow.
    QVERIFY(tutup(0, 0.3).opasitas < tutup(1, 0.3).opasitas);
    QVERIFY(tutup(7).opasitas < tutup(8).opasitas);
    QCOMPARE(tutup(8).opasitas, tutup(9).opasitas);
    QCOMPARE(tutup(8).opasitas, tutup(40).opasitas);
    QVERIFY(tutup(0, 0.3).geserY < 0);
    QCOMPARE(Muncul::hitung(1, 0, 18, true, 1, 0).opasitas, 0.0);
    // Fully covered, the item ends one whole slide distance above its place, the mirror of the +18
    // it entered from.
    QCOMPARE(Muncul::hitung(1, 0, 18, true, 1, 0).geserY, -18.0);

    // The item's own page closing: they fade and sink.
    const Muncul::Bingkai tenggelam = Muncul::hitung(1, 0, 18, true, 0, 0.3);
    QVERIFY(tenggelam.opasitas < 1 && tenggelam.geserY > 0);
    // Closing has the same limit on its stagger: index 9 moves together with index 8.
    QCOMPARE(Muncul::hitung(1, 9, 18, true, 0, 0.5).opasitas, Muncul::hitung(1, 8, 18, true, 0, 0.5).opasitas);

    // Route animations take part only on a page, not in a dialog.
    QCOMPARE(Muncul::hitung(1, 0, 18, false, 0.5, 0.5).opasitas, 1.0);
    QCOMPARE(Muncul::hitung(1, 0, 18, false, 0.5, 0.5).geserY, 0.0);
}

void MotionTest::munculSampaiAkhir()
{
    GayaMuncul g;
    g.durasiMs = 40;
    g.jedaDasarMs = 5;
    g.jedaPerIndeksMs = 5;
    QWidget jendela;
    auto *kolom = new QVBoxLayout(&jendela);
    auto *a = new Muncul(new QLabel(QStringLiteral("satu")), 0, nullptr, {}, true, g);
    auto *b = new Muncul(new QLabel(QStringLiteral("dua")), 1, nullptr, {}, true, g);
    // Index 20 would mean a long wait if animated; with the animation flag off the index must have
    // no effect.
    auto *mati = new Muncul(new QLabel(QStringLiteral("tiga")), 20, nullptr, {}, false, g);
    kolom->addWidget(a);
    kolom->addWidget(b);
    kolom->addWidget(mati);
    // Read before the window is shown: the starting state has to be set by the constructor, or the
    // first painted frame would flash the finished item.
    QCOMPARE(a->opasitas(), 0.0); // invisible until its entrance starts
    QCOMPARE(a->geserY(), 18.0);
    QCOMPARE(mati->opasitas(), 1.0); // animation off: shown as it is
    QVERIFY(!mati->graphicsEffect());
    jendela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&jendela));
    QTRY_VERIFY_WITH_TIMEOUT(a->selesai() && b->selesai(), 5000);
    for (Muncul *m : {a, b}) {
        QCOMPARE(m->opasitas(), 1.0);
        QCOMPARE(m->geserY(), 0.0);
        QVERIFY(!m->graphicsEffect()); // at rest it is drawn directly
        // The wrapper stays in place after the entrance; the label remains its child and is not
        // handed back to the layout.
        QCOMPARE(m->anak()->parentWidget(), m);
    }
}

void MotionTest::munculBerkunciSekaliPerRute()
{
    GayaMuncul g;
    g.durasiMs = 30;
    g.jedaDasarMs = 5;
    g.jedaPerIndeksMs = 1;
    QWidget jendela;
    auto *kolom = new QVBoxLayout(&jendela);
    auto *halaman = new QWidget;
    // Marks this page as a route before any item is added, since an item looks for its route and
    // its key when it comes up.
    RuteMotion::pasang(halaman);
    auto *daftar = new QVBoxLayout(halaman);
    kolom->addWidget(halaman);
    jendela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&jendela));

    auto tambah = [&](QWidget *induk, QLayout *tata, const QString &kunci) {
        // The page is passed as parent at construction, so the item can already reach the route
        // through its ancestors; masuk() is compared right after this helper returns.
        auto *m = new Muncul(new QLabel(kunci), 0, induk, kunci, true, g);
        tata->addWidget(m);
        // A child created under a parent that is already visible stays hidden until it is shown
        // explicitly, and a hidden item would not run a visible entrance.
        m->show();
        return m;
    };
    Muncul *pertama = tambah(halaman, daftar, QStringLiteral("booking-1"));
    QCOMPARE(pertama->masuk(), 0.0);
    QTRY_VERIFY(pertama->selesai());
    QVERIFY(RuteMotion::dari(pertama)->sudahTampil(QStringLiteral("booking-1")));

    // The page reloads its rows: the same key does not animate again, a new one does.
    delete pertama;
    Muncul *lagi = tambah(halaman, daftar, QStringLiteral("booking-1"));
    QCOMPARE(lagi->masuk(), 1.0);
    QVERIFY(lagi->selesai());
    Muncul *baru = tambah(halaman, daftar, QStringLiteral("booking-2"));
    QCOMPARE(baru->masuk(), 0.0);

    // Another page keeps its own keys; the keys go with their page.
    auto *halaman2 = new QWidget;
    RuteMotion::pasang(halaman2);
    auto *daftar2 = new QVBoxLayout(halaman2);
    kolom->addWidget(halaman2);
    halaman2->show();
    // Uses a key the first page has already shown. It still animates from 0, so the memory is kept
    // per page and not for the whole application.
    Muncul *diHalaman2 = tambah(halaman2, daftar2, QStringLiteral("booking-1"));
    QCOMPARE(diHalaman2->masuk(), 0.0);
    QTRY_VERIFY(diHalaman2->selesai());
    // Guarded pointer, so that the deletion of the route together with its page can be seen
    // without touching freed memory.
    QPointer<RuteMotion> rute = RuteMotion::dari(diHalaman2);
    delete halaman2;
    QVERIFY(rute.isNull());

    // An item without a key, or outside any route, animates every time.
    Muncul *tanpaKunci = tambah(halaman, daftar, QString());
    QCOMPARE(tanpaKunci->masuk(), 0.0);
    // Lets the entrances still running finish before the window and its items are torn down.
    QTRY_VERIFY(baru->selesai() && tanpaKunci->selesai());
}

void MotionTest::munculTersembunyiTidakTertinggal()
{
    GayaMuncul g;
    g.durasiMs = 30;
    // The delay is long enough for the item to be hidden while its entrance is still waiting to
    // start.
    g.jedaDasarMs = 30;
    QWidget jendela;
    auto *kolom = new QVBoxLayout(&jendela);
    auto *m = new Muncul(new QLabel(QStringLiteral("x")), 0, nullptr, {}, true, g);
    kolom->addWidget(m);
    jendela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&jendela));
    m->hide(); // gone from the screen before its delay ends
    // The item starts at opacity 0, so if hiding it merely dropped the pending entrance it would
    // come back invisible when shown again. It has to jump to its end state instead.
    QTRY_VERIFY(m->selesai());
    QCOMPARE(m->opasitas(), 1.0);
}

void MotionTest::arahSwitcher()
{
    QWidget jendela;
    auto *kolom = new QVBoxLayout(&jendela);
    kolom->setContentsMargins(0, 0, 0, 0);
    GayaArahSwitcher g;
    g.durasiMs = 60;
    auto *sw = new ArahSwitcher(nullptr, g);
    kolom->addWidget(sw);
    jendela.resize(500, 300);

    auto *langkah2 = new QLabel(QStringLiteral("Langkah 2"));
    // The first content has nothing to replace, so it sits at (0, 0) without sliding. The second
    // argument identifies the content, the third gives its order and with it the direction.
    sw->setAnak(langkah2, QStringLiteral("2"), 2);
    jendela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&jendela));
    QCOMPARE(sw->anak(), langkah2);
    QCOMPARE(langkah2->pos(), QPoint(0, 0));

    // Back to step 1: the new content comes in from the left, the old one leaves to the right.
    QPointer<QLabel> lama = langkah2;
    auto *langkah1 = new QLabel(QStringLiteral("Langkah 1"));
    sw->setAnak(langkah1, QStringLiteral("1"), 1);
    QCOMPARE(sw->arah(), -1);
    QVERIFY(sw->beranimasi());
    // The offset is 6 % of the switcher's width. The zero margins make it as wide as the window,
    // so at 500 the new content starts at -30; going from order 2 to 1 makes the sign negative.
    QCOMPARE(langkah1->x(), -qRound(0.06 * sw->width()));
    QCOMPARE(sw->keluar(), langkah2);
    // During the switch both contents overlap. The leaving one lets the mouse through so that a
    // click cannot land on a step the user has already left.
    QVERIFY(langkah2->testAttribute(Qt::WA_TransparentForMouseEvents));
    QTRY_VERIFY_WITH_TIMEOUT(!sw->beranimasi(), 5000);
    QCOMPARE(langkah1->pos(), QPoint(0, 0));
    // The switcher lets go of the old content first and the deletion follows through the event
    // loop, which is why the pointer below is polled and this one is not.
    QVERIFY(!sw->keluar());
    QTRY_VERIFY(lama.isNull()); // the content that left is deleted

    // Forward to step 3: from the right.
    auto *langkah3 = new QLabel(QStringLiteral("Langkah 3"));
    sw->setAnak(langkah3, QStringLiteral("3"), 3);
    QCOMPARE(sw->arah(), 1);
    QCOMPARE(langkah3->x(), qRound(0.06 * sw->width()));
    // The same key again: nothing moves.
    sw->setAnak(langkah3, QStringLiteral("3"), 3);
    QTRY_VERIFY_WITH_TIMEOUT(!sw->beranimasi(), 5000);
    QCOMPARE(sw->anak(), langkah3);
}

// Contents that hold a child moving through an effect of its own (a row still appearing) are
// drawn whole at every frame of the switch, from the first, where the leaving content is still
// fully opaque, to the last: no painter is refused on the window's surface.
void MotionTest::arahSwitcherAnakBerefek()
{
    QWidget jendela;
    auto *kolom = new QVBoxLayout(&jendela);
    kolom->setContentsMargins(0, 0, 0, 0);
    GayaArahSwitcher g;
    g.durasiMs = 200;
    auto *sw = new ArahSwitcher(nullptr, g);
    kolom->addWidget(sw);
    jendela.resize(500, 300);
    // Builds a page whose only row has a graphics effect of its own, at half opacity and shifted
    // by 4, so the switcher's effect has to draw over a nested one. The row takes ownership of the
    // effect.
    const auto isi = [](const QString &teks) {
        auto *w = new QWidget;
        auto *tata = new QVBoxLayout(w);
        auto *baris = new QLabel(teks);
        baris->setAutoFillBackground(true);
        auto *efek = new EfekGerak(baris);
        efek->setOpasitas(0.5);
        efek->setGeser({0, 4});
        baris->setGraphicsEffect(efek);
        tata->addWidget(baris);
        return w;
    };
    sw->setAnak(isi(QStringLiteral("Daftar")), QStringLiteral("0"), 0);
    jendela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&jendela));
    sw->setAnak(isi(QStringLiteral("Siap")), QStringLiteral("1"), 1);
    QVERIFY(sw->beranimasi());
    // repaint() paints at once instead of queueing, so this catches the very first frame before
    // any timer has moved the animation.
    jendela.repaint();
    while (sw->beranimasi()) {
        QTest::qWait(10);
        jendela.repaint();
    }
    // Paints the resting state once more, after the loop has seen the switch end.
    jendela.repaint();
}

void MotionTest::dialogMemberiNilai()
{
    uji::PenjagaHook durasi;
    // The duration is a static setting shared by all dialogs, so each dialog test changes it
    // through a guard object of its own instead of assigning it directly.
    durasi.ganti(DialogMotion::durasiMs(), 30);
    QWidget jendela;
    jendela.resize(800, 600);
    jendela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&jendela));

    std::optional<std::optional<QVariant>> hasil;
    QPointer<DialogMotion> lapis;
    QPushButton *ok = nullptr;
    // The task runs up to its first wait inside this call and invokes the builder on the way. That
    // is why lapis and ok can be used right after it, without turning the event loop.
    auto tugas = simpanHasil(tampilDialog(&jendela,
                                          [&](DialogMotion &d) {
                                              lapis = &d;
                                              ok = new QPushButton(QStringLiteral("OK"));
                                              ok->setFixedSize(200, 80);
                                              // The dialog itself is the context of this
                                              // connection, so the connection ends with it and the
                                              // plain reference in the slot cannot outlive it.
                                              QObject::connect(ok, &QPushButton::clicked, &d, [&d] { d.tutup(42); });
                                              return ok;
                                          }),
                             &hasil);
    QVERIFY(lapis);
    QCOMPARE(lapis->geometry(), jendela.rect());
    QCOMPARE(ok->geometry().center(), jendela.rect().center());
    QTRY_COMPARE_WITH_TIMEOUT(lapis->nilai(), 1.0, 5000);
    QTest::mouseClick(ok, Qt::LeftButton);
    QTRY_VERIFY(hasil.has_value());
    // If the dialog had closed without a value this gives an empty QVariant, which reads as 0 and
    // fails the comparison instead of reading an empty optional.
    QCOMPARE(hasil->value_or(QVariant()).toInt(), 42);
    // The layer deletes itself after giving its value; the test never does.
    QTRY_VERIFY(lapis.isNull());
}

void MotionTest::dialogBarrier_data()
{
    QTest::addColumn<bool>("bisaDitutup");
    QTest::newRow("barrierDismissible") << true;
    QTest::newRow("not dismissible") << false;
}

void MotionTest::dialogBarrier()
{
    QFETCH(bool, bisaDitutup);
    uji::PenjagaHook durasi;
    durasi.ganti(DialogMotion::durasiMs(), 20);
    QWidget jendela;
    jendela.resize(800, 600);
    jendela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&jendela));
    std::optional<std::optional<QVariant>> hasil;
    QPointer<DialogMotion> lapis;
    auto tugas = simpanHasil(tampilDialog(
                                 &jendela,
                                 [&](DialogMotion &d) {
                                     lapis = &d;
                                     auto *isi = new QLabel(QStringLiteral("Yakin?"));
                                     isi->setFixedSize(300, 120);
                                     return isi;
                                 },
                                 bisaDitutup),
                             &hasil);
    QTRY_COMPARE_WITH_TIMEOUT(lapis->nilai(), 1.0, 5000);
    // The content is 300 × 120 and starts at (250, 240), so (5, 5) is clearly on the barrier.
    QTest::mouseClick(lapis, Qt::LeftButton, {}, QPoint(5, 5));
    // Sent to the content and not to the layer, so the key has to find its way from inside the
    // dialog. In the row that is not dismissible, neither the click nor the key may close it.
    QTest::keyClick(lapis->isi(), Qt::Key_Escape);
    if (bisaDitutup) {
        QTRY_VERIFY(hasil.has_value());
        QVERIFY(!hasil->has_value()); // closed by the barrier: no value
        QTRY_VERIFY(lapis.isNull());
    } else {
        uji::tenang(); // a dialog starts closing at once
        QVERIFY(lapis && !lapis->menutup());
        QVERIFY(!hasil.has_value());
        // The flag limits the user only: closing from code still works and still delivers its
        // value.
        lapis->tutup(QStringLiteral("ya"));
        QTRY_VERIFY(hasil.has_value());
        QCOMPARE(hasil->value_or(QVariant()).toString(), QStringLiteral("ya"));
    }
}

// The full-window layer: its content covers the whole window and follows its size, no shade is
// painted, the entrance takes 420 ms and shrinks from 103 %; Escape does not close it.
void MotionTest::lapisanPenuh()
{
    uji::PenjagaHook durasi;
    // Sets the ordinary dialog duration to its real value, so the steps below can show that the
    // full layer does not use it.
    durasi.ganti(DialogMotion::durasiMs(), motion::kDurasiDialogMs);
    QWidget jendela;
    jendela.resize(800, 600);
    jendela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&jendela));
    // From here animations advance when jam.maju() is called, so exact points of the entrance can
    // be checked without depending on real time.
    uji::JamAnimasi jam;
    std::optional<std::optional<QVariant>> hasil;
    QPointer<DialogMotion> lapis;
    QPointer<QWidget> isi;
    auto tugas = simpanHasil(tampilPenuh(&jendela,
                                         [&](DialogMotion &d) {
                                             lapis = &d;
                                             isi = new QLabel(QStringLiteral("Selamat pagi"));
                                             return isi.data();
                                         }),
                             &hasil);
    QVERIFY(lapis && isi);
    QCOMPARE(isi->geometry(), jendela.rect());
    auto *efek = qobject_cast<EfekGerak *>(isi->graphicsEffect());
    QVERIFY(efek);
    jam.maju(motion::kDurasiDialogMs);
    // The time of an ordinary dialog has passed in full, yet the entrance is not over: the layer
    // goes by kDurasiPenuhMs.
    QVERIFY(lapis->nilai() < 1);
    QVERIFY(efek->skala() > 1 && efek->skala() < 1.03);
    // The two steps add up to exactly kDurasiPenuhMs, so the end values can be compared for
    // equality.
    jam.maju(kDurasiPenuhMs - motion::kDurasiDialogMs);
    QCOMPARE(lapis->nilai(), 1.0);
    QCOMPARE(efek->skala(), 1.0);
    QImage gambar(lapis->size(), QImage::Format_ARGB32);
    gambar.fill(Qt::transparent);
    // Empty render flags leave out the children and the window background, so the image holds just
    // what the layer paints itself. Alpha 0 in the corner then means no shade.
    lapis->render(&gambar, QPoint(), QRegion(), QWidget::RenderFlags());
    QCOMPARE(gambar.pixelColor(5, 5).alpha(), 0);
    // The content is compared straight after the resize, so it has to follow the window at once
    // and not at the end of some animation.
    jendela.resize(900, 640);
    QCOMPARE(isi->geometry(), QRect(0, 0, 900, 640));
    QTest::keyClick(lapis, Qt::Key_Escape);
    QVERIFY(!lapis->menutup());
    lapis->tutup(true);
    // The exit also needs the animation clock to be moved, otherwise the layer would stay on its
    // way out.
    jam.maju(kDurasiPenuhMs);
    QTRY_VERIFY(hasil.has_value());
    QCOMPARE(hasil->value_or(QVariant()).toBool(), true);
}

void MotionTest::dialogJendelaHilang()
{
    uji::PenjagaHook durasi;
    durasi.ganti(DialogMotion::durasiMs(), 20);
    // Held by a unique_ptr so the window can be destroyed in the middle of the test while its
    // dialog is still open.
    auto jendela = std::make_unique<QWidget>();
    jendela->resize(400, 300);
    jendela->show();
    QVERIFY(QTest::qWaitForWindowExposed(jendela.get()));
    std::optional<std::optional<QVariant>> hasil;
    auto tugas = simpanHasil(
        tampilDialog(jendela.get(), [](DialogMotion &) { return new QLabel(QStringLiteral("x")); }), &hasil);
    // Takes the layer down without any call to tutup(). The awaiting coroutine must still be
    // resumed, or its caller would wait for ever; it gets an empty result, the same as a dismissed
    // dialog.
    jendela.reset();
    QTRY_VERIFY(hasil.has_value());
    QVERIFY(!hasil->has_value());

    // No window to open from: nothing.
    std::optional<std::optional<QVariant>> kosong;
    // Without a window the task finishes by itself with an empty result, so callers need no check
    // of their own before opening.
    auto tugas2 = simpanHasil(tampilDialog(nullptr, [](DialogMotion &) { return new QLabel; }), &kosong);
    QTRY_VERIFY(kosong.has_value());
    QVERIFY(!kosong->has_value());
}

void MotionTest::dialogTekan_data()
{
    QTest::addColumn<QString>("sasaran"); // object name of the widget pressed; empty: a point
    QTest::addColumn<QPoint>("titik");    // in the window, where no widget is named
    QTest::addColumn<bool>("tutup");
    QTest::newRow("plain text inside") << QStringLiteral("teks") << QPoint() << false;
    QTest::newRow("disabled button inside") << QStringLiteral("mati") << QPoint() << false;
    QTest::newRow("disabled house button inside") << QStringLiteral("tombolMati") << QPoint() << false;
    // The surface starts at (200, 160), so this point is 10 pixels inside it in both directions
    // and within the 30 pixel margin, where no child widget lies.
    QTest::newRow("padding of the surface") << QString() << QPoint(210, 170) << false;
    // x = 150 is left of the surface's edge at 200, and in the next row y = 100 is above its top
    // at 160, so both points are on the barrier.
    QTest::newRow("barrier beside the surface") << QString() << QPoint(150, 300) << true;
    QTest::newRow("barrier above the surface") << QString() << QPoint(400, 100) << true;
}

void MotionTest::dialogTekan()
{
    QFETCH(QString, sasaran);
    QFETCH(QPoint, titik);
    QFETCH(bool, tutup);
    uji::PenjagaHook durasi;
    // With duration 0 there is no entrance to wait for, and the surface can be pressed at its
    // final place at once.
    durasi.ganti(DialogMotion::durasiMs(), 0);
    QWidget jendela;
    jendela.resize(800, 600);
    jendela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&jendela));
    std::optional<std::optional<QVariant>> hasil;
    QPointer<DialogMotion> lapis;
    auto tugas = simpanHasil(tampilDialog(&jendela,
                                          [&](DialogMotion &d) {
                                              lapis = &d;
                                              return permukaanUji(d);
                                          }),
                             &hasil);
    QVERIFY(lapis);
    // (800 - 400) / 2 = 200 and (600 - 280) / 2 = 160. The fixed points in the data rows are valid
    // only while this holds.
    QCOMPARE(lapis->isi()->geometry(), QRect(200, 160, 400, 280));
    QPoint p = titik;
    if (!sasaran.isEmpty()) {
        auto *w = lapis->isi()->findChild<QWidget *>(sasaran);
        QVERIFY(w);
        p = w->mapTo(&jendela, w->rect().center());
        // Makes sure nothing covers the named widget, otherwise the row would pass while pressing
        // something else.
        QCOMPARE(jendela.childAt(p), w);
    }
    // The press is aimed at a point in the window and not at a widget, so it takes the route a
    // real press would, through the layer's own handling.
    klikDi(jendela, p, waktuUji());
    // Either way a later press decides it: the dialog's own button gives its value.
    uji::tenang();
    if (!tutup) {
        // Comes after the event loop has settled, so a close that was merely queued by the press
        // would be seen here.
        QVERIFY(lapis && !lapis->menutup());
        QVERIFY(!hasil.has_value());
        auto *ok = lapis->isi()->findChild<QPushButton *>(QStringLiteral("ok"));
        QTest::mouseClick(ok, Qt::LeftButton);
        QTRY_VERIFY(hasil.has_value());
        QCOMPARE(hasil->value_or(QVariant()).toString(), QStringLiteral("ok"));
    } else {
        QTRY_VERIFY(hasil.has_value());
        QVERIFY(!hasil->has_value());
    }
    QTRY_VERIFY(lapis.isNull());
}

void MotionTest::dialogMenutupTidakMenerimaTekan()
{
    // Two dialogs stacked; while the upper one closes, a press where it stood reaches neither
    // the one beneath nor the upper one's buttons.
    uji::PenjagaHook durasi;
    // Far longer than the test lasts, so the upper dialog is still in the middle of its entrance
    // when it is told to close.
    durasi.ganti(DialogMotion::durasiMs(), 60000);
    QWidget jendela;
    jendela.resize(800, 600);
    jendela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&jendela));
    std::optional<std::optional<QVariant>> bawah, atas;
    QPointer<DialogMotion> lapisBawah, lapisAtas;
    QPushButton *ok = nullptr;
    auto tugas1 = simpanHasil(tampilDialog(&jendela,
                                           [&](DialogMotion &d) {
                                               lapisBawah = &d;
                                               auto *isi = new QLabel(QStringLiteral("Rincian"));
                                               isi->setFixedSize(300, 200);
                                               return isi;
                                           }),
                              &bawah);
    auto tugas2 = simpanHasil(tampilDialog(&jendela,
                                           [&](DialogMotion &d) {
                                               lapisAtas = &d;
                                               return permukaanUji(d, &ok);
                                           }),
                              &atas);
    QVERIFY(lapisBawah && lapisAtas && ok);
    // Worked out while the dialog is open, because the press has to land where the button stood,
    // whatever the closing dialog does with it.
    const QPoint diOk = ok->mapTo(&jendela, ok->rect().center());
    int klikOk = 0;
    QObject::connect(ok, &QPushButton::clicked, &jendela, [&klikOk] { ++klikOk; });
    // Some progress is needed first, so that there is really something left to close when tutup()
    // is called.
    QTRY_VERIFY(lapisAtas->nilai() > 0);
    lapisAtas->tutup(QStringLiteral("selesai"));
    QVERIFY(lapisAtas->menutup());
    // On the upper surface's button, and on the barrier of the upper dialog over the lower one.
    klikDi(jendela, diOk, waktuUji());
    // x = 80 lies outside both surfaces, the upper one starting at 200 and the lower one at 250.
    // If this press got through, it would hit the lower dialog's barrier and dismiss it. The next
    // line repeats it as the second press of a double click.
    klikDi(jendela, QPoint(80, 300), waktuUji());
    klikDi(jendela, QPoint(80, 300), waktuUji(), true);
    uji::tenang();
    QCOMPARE(klikOk, 0);
    QTRY_VERIFY(atas.has_value());
    // The presses during the closing must not replace the value given to tutup() earlier.
    QCOMPARE(atas->value_or(QVariant()).toString(), QStringLiteral("selesai"));
    QVERIFY(lapisBawah && !lapisBawah->menutup());
    QVERIFY(!bawah.has_value());
    lapisBawah->tutup();
    QTRY_VERIFY(bawah.has_value());
}

void MotionTest::dialogTekanPembukaBukanJawaban()
{
    // A button that opens a question on its click; the question's "yes" stands where the button
    // stood. The second press of the double click that opened it is not its answer.
    uji::PenjagaHook durasi;
    durasi.ganti(DialogMotion::durasiMs(), 0);
    QWidget jendela;
    jendela.resize(800, 600);
    auto *buka = new QPushButton(QStringLiteral("Simpan"), &jendela);
    // The centre is (400, 300), the centre of the window too, so the answer button of 300 × 200
    // opens exactly over it.
    buka->setGeometry(360, 280, 80, 40);
    jendela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&jendela));
    std::optional<std::optional<QVariant>> hasil;
    QPointer<DialogMotion> lapis;
    // The task is created inside the slot but must live on after the slot returns, so it is kept
    // out here. emplace() replaces the finished task of the first round in the second.
    std::optional<QCoro::Task<>> tugas;
    int dibuka = 0;
    QObject::connect(buka, &QPushButton::clicked, &jendela, [&] {
        ++dibuka;
        tugas.emplace(simpanHasil(tampilDialog(&jendela,
                                               [&](DialogMotion &d) {
                                                   lapis = &d;
                                                   auto *ya = new QPushButton(QStringLiteral("Iya, Simpan"));
                                                   ya->setFixedSize(300, 200);
                                                   QPointer<DialogMotion> dp(&d);
                                                   QObject::connect(ya, &QPushButton::clicked, ya, [dp] {
                                                       if (dp)
                                                           dp->tutup(true);
                                                   });
                                                   return ya;
                                               }),
                                  &hasil));
    });
    const QPoint p(400, 300);
    // The first round puts the second press on the answer, the second round on the barrier;
    // neither may settle the question.
    for (const QPoint &kedua : {p, QPoint(100, 100)}) {
        // Clears the answer of the round before, which would otherwise satisfy the checks of this
        // round.
        hasil.reset();
        const quint64 t0 = waktuUji();
        klikDi(jendela, p, t0);
        QVERIFY(lapis);
        // The question already covers the button when the second press arrives, so that press
        // would hit the answer if it were not held back.
        QCOMPARE(jendela.childAt(p), lapis->isi());
        // The second half of the double click, on the answer or on the barrier.
        klikDi(jendela, kedua, t0 + 150, true);
        uji::tenang();
        QVERIFY(lapis && !lapis->menutup());
        QVERIFY(!hasil.has_value());
        // A press of its own later is the answer.
        klikDi(jendela, p, t0 + 2000);
        QTRY_VERIFY(hasil.has_value());
        QCOMPARE(hasil->value_or(QVariant()).toBool(), true);
        QTRY_VERIFY(lapis.isNull());
    }
    // One opening per round: none of the later presses reached the button beneath the dialog.
    QCOMPARE(dibuka, 2);
}

void MotionTest::dialogPerubahanDitanya_data()
{
    QTest::addColumn<bool>("berubah");
    QTest::addColumn<bool>("esc");
    QTest::addColumn<bool>("buang"); // the answer to the question
    // Without changes no question is asked, so the value for the answer plays no part in this row.
    QTest::newRow("unchanged, outside") << false << false << false;
    QTest::newRow("changed, outside, kept") << true << false << false;
    QTest::newRow("changed, outside, dropped") << true << false << true;
    QTest::newRow("changed, Escape, dropped") << true << true << true;
}

void MotionTest::dialogPerubahanDitanya()
{
    QFETCH(bool, berubah);
    QFETCH(bool, esc);
    QFETCH(bool, buang);
    uji::PenjagaHook durasi;
    durasi.ganti(DialogMotion::durasiMs(), 0);
    QWidget jendela;
    jendela.resize(800, 600);
    jendela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&jendela));
    std::optional<std::optional<QVariant>> hasil;
    QPointer<DialogMotion> lapis;
    auto tugas = simpanHasil(tampilDialog(&jendela,
                                          [&](DialogMotion &d) {
                                              lapis = &d;
                                              // The dialog asks this callback when the user tries
                                              // to dismiss it; true means a question comes before
                                              // the closing.
                                              d.setAdaPerubahan([berubah] { return berubah; });
                                              return permukaanUji(d);
                                          }),
                             &hasil);
    QVERIFY(lapis);
    if (esc)
        QTest::keyClick(lapis->isi(), Qt::Key_Escape);
    else
        klikDi(jendela, QPoint(100, 100), waktuUji());
    // Nothing would be lost, so the dialog closes directly with an empty result and the test ends
    // here.
    if (!berubah) {
        QTRY_VERIFY(hasil.has_value());
        QVERIFY(!hasil->has_value());
        return;
    }
    QWidget *tanya = nullptr;
    // The question opens as a further dialog in the same window. The search is repeated until it
    // turns up, and the pointer found is kept for the steps below.
    QTRY_VERIFY((tanya = jendela.findChild<QWidget *>(QStringLiteral("dialog.buangPerubahan"))));
    QCOMPARE(tanya->findChild<TeksTema *>(QStringLiteral("konfirmasi.judul"))->teks(),
             QStringLiteral("Buang perubahan?"));
    // The first dialog has to stay open beneath the question, or the answer to stay would come too
    // late.
    QVERIFY(lapis && !lapis->menutup());
    auto *jawab = tanya->findChild<Tombol *>(buang ? QStringLiteral("dialog.ya") : QStringLiteral("dialog.tidak"));
    // Ties the object names to their meaning: "dialog.ya" drops the changes and closes,
    // "dialog.tidak" returns to the dialog.
    QCOMPARE(jawab->label(), buang ? QStringLiteral("Buang") : QStringLiteral("Tetap di sini"));
    QTest::mouseClick(jawab, Qt::LeftButton);
    if (buang) {
        QTRY_VERIFY(hasil.has_value());
        QVERIFY(!hasil->has_value());
    } else {
        QTRY_VERIFY(!jendela.findChild<QWidget *>(QStringLiteral("dialog.buangPerubahan")));
        uji::tenang();
        QVERIFY(lapis && !lapis->menutup());
        QVERIFY(!hasil.has_value());
        // The callback still reports changes, yet this closes without a second question: the
        // question guards dismissal by the user, not a close from code.
        lapis->tutup();
        QTRY_VERIFY(hasil.has_value());
    }
}

void MotionTest::angkaAnimasi()
{
    GayaAngka g;
    g.durasiMs = 60;
    QWidget jendela;
    auto *kolom = new QVBoxLayout(&jendela);
    auto *angka = new AngkaAnimasi(
        500, [](qint64 v) { return QStringLiteral("Rp %1").arg(v); }, nullptr, g);
    kolom->addWidget(angka);
    // Before it is on screen a new value shows at once.
    angka->setNilai(800);
    // The number jumps because nobody could see it count; showing the window afterwards must not
    // start a count from 500 either.
    QCOMPARE(angka->nilaiTampil(), 800);
    QCOMPARE(angka->teks(), QStringLiteral("Rp 800"));
    jendela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&jendela));
    QCOMPARE(angka->nilaiTampil(), 800);

    // On screen it counts from the old value to the new one, on a clock the test moves.
    uji::JamAnimasi jam;
    angka->setNilai(1800);
    // nilai() is the target and changes at once, while nilaiTampil() is the number on screen and
    // lags behind until the count ends.
    QCOMPARE(angka->nilai(), 1800);
    QCOMPARE(angka->nilaiTampil(), 800);
    // 20 of the 60 ms have passed, so the number must be strictly between 800 and 1800; the 40 ms
    // below complete the run exactly.
    jam.maju(20);
    QVERIFY2(angka->nilaiTampil() > 800 && angka->nilaiTampil() < 1800, qPrintable(angka->teks()));
    QCOMPARE(angka->teks(), QStringLiteral("Rp %1").arg(angka->nilaiTampil()));
    jam.maju(40);
    QCOMPARE(angka->nilaiTampil(), 1800);
    QCOMPARE(angka->teks(), QStringLiteral("Rp 1800"));
}

// Amounts beyond 2^53 (where a double has no more whole numbers) count and come to rest on
// the exact amount, up and down, never passing outside both ends.
void MotionTest::angkaAnimasiTepat_data()
{
    QTest::addColumn<qint64>("dari");
    QTest::addColumn<qint64>("ke");
    // The target is 2^53 + 1. A double would round it to 9,007,199,254,740,992, so a count that
    // ends on a converted double stops one short.
    QTest::newRow("naik di atas 2^53") << qint64(0) << qint64(9'007'199'254'740'993);
    // Near 10^17 doubles lie 16 apart, so both ends would round to 100,000,000,000,000,000, which
    // is above the start. Such a value on screen would break the rule that nothing outside both
    // ends is shown.
    QTest::newRow("turun di atas 2^53") << qint64(99'999'999'999'999'999) << qint64(99'999'999'999'999'997);
    // The distance between these ends is 2^64 - 1, which does not fit in a qint64, so a plain
    // signed subtraction would overflow.
    QTest::newRow("batas qint64") << std::numeric_limits<qint64>::min() << std::numeric_limits<qint64>::max();
}

void MotionTest::angkaAnimasiTepat()
{
    QFETCH(qint64, dari);
    QFETCH(qint64, ke);
    GayaAngka g;
    g.durasiMs = 40;
    QWidget jendela;
    auto *kolom = new QVBoxLayout(&jendela);
    auto *angka = new AngkaAnimasi(
        dari, [](qint64 v) { return QString::number(v); }, nullptr, g);
    kolom->addWidget(angka);
    jendela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&jendela));
    QCOMPARE(angka->teks(), QString::number(dari));
    angka->setNilai(ke);
    QList<qint64> terlihat;
    // Each poll first records the number on screen and then tests for the end. The extra
    // parentheses keep the comma operator from splitting the macro's arguments.
    QTRY_VERIFY_WITH_TIMEOUT((terlihat.append(angka->nilaiTampil()), angka->nilaiTampil() == ke), 5000);
    QCOMPARE(angka->teks(), QString::number(ke));
    // Every value shown on the way lies between both ends.
    for (qint64 v : std::as_const(terlihat))
        QVERIFY(v >= std::min(dari, ke) && v <= std::max(dari, ke));
}

// Supplies main() with the application object the widgets need. The moc file is included after it
// because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(MotionTest)
#include "motion_test.moc"
