// The task loader: its state holder (the slow notice's timer restarted by every call and never
// marking a failure slow, a failure while hidden, the error text as shown) and its overlay over a
// window (the three states, the buttons offered, input and focus kept from the page behind and
// given back, staying above later children), and pictures of it for review.
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

#include "tema_uji.h"
#include "theme.h"
#include "widgets/kartu.h"
#include "widgets/kontrol.h"
#include "widgets/lapisan_muat.h"
#include "widgets/pemuat_tugas.h"

using namespace lotwise;

namespace {

const QString kLabel = QStringLiteral("Memeriksa penjualan, kontrak, booking fee & uang muka jatuh tempo…");

// Runs the event loop until a timer of the test's own, started now, fires after `ms`: every
// timer of the code due before it has fired by then.
void lewati(int ms)
{
    bool lewat = false;
    QTimer t;
    t.setSingleShot(true);
    QObject::connect(&t, &QTimer::timeout, &t, [&lewat] { lewat = true; });
    t.start(ms);
    QVERIFY(QTest::qWaitFor([&] { return lewat; }, ms + 10000));
}

bool lambat()
{
    const std::optional<StatusPemuat> s = PemuatTugas::status.value();
    return s && s->lambat;
}

// A page of some substance behind the overlay: a title, a field and a button.
class Halaman final : public QWidget {
public:
    Halaman()
    {
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(40, 90, 40, 40);
        v->addWidget(new TeksTema(QStringLiteral("Selamat pagi, Rina."), GayaTeksTema::dengan(28, 700), this));
        cari = new QLineEdit(this);
        v->addWidget(cari);
        tombol = new QPushButton(QStringLiteral("Penjualan"), this);
        connect(tombol, &QPushButton::clicked, this, [this] { ++ditekan; });
        v->addWidget(tombol);
        for (int i = 0; i < 3; ++i) {
            auto *k = new Kartu(this);
            k->setMinimumHeight(90);
            v->addWidget(k);
        }
        v->addStretch(1);
    }
    QLineEdit *cari;
    QPushButton *tombol;
    int ditekan = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Tok::aktif().latarHalaman);
    }
};

} // namespace

class PemuatTugasTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Halaman> jendela;
    LapisanPemuatTugas *lapisan = nullptr;

private slots:
    void initTestCase()
    {
        uji::terapkanTema();
        LapisanPemuatTugas::durasiMs() = 0;
    }

    void init()
    {
        PemuatTugas::tutup();
        PemuatTugas::aturKeluar({});
        PemuatTugas::batasLambatMs() = 45000;
        jendela = std::make_unique<Halaman>();
        jendela->resize(1280, 800);
        lapisan = new LapisanPemuatTugas(jendela.get());
        jendela->show();
        QVERIFY(QTest::qWaitForWindowExposed(jendela.get()));
        jendela->activateWindow();
        jendela->cari->setFocus();
        QTRY_VERIFY(jendela->cari->hasFocus());
    }

    void cleanup()
    {
        PemuatTugas::tutup();
        PemuatTugas::aturKeluar({});
        PemuatTugas::batasLambatMs() = 45000;
        jendela.reset();
        lapisan = nullptr;
    }

    void teksGalat_data()
    {
        QTest::addColumn<QString>("galat");
        QTest::addColumn<QString>("tampil");
        QTest::newRow("at the start") << "Exception: Gagal memuat (HTTP 500)."
                                      << "Gagal memuat (HTTP 500).";
        QTest::newRow("only the first") << "Exception: Exception: ganda"
                                        << "Exception: ganda";
        QTest::newRow("later in the text") << "Tugas gagal. Exception: waktu habis"
                                           << "Tugas gagal. waktu habis";
        QTest::newRow("other case stays") << "exception: kecil"
                                          << "exception: kecil";
        QTest::newRow("without the blank") << "Exception:rapat"
                                           << "Exception:rapat";
        QTest::newRow("none") << "Tidak dapat terhubung ke server."
                              << "Tidak dapat terhubung ke server.";
        QTest::newRow("empty") << ""
                               << "";
    }

    void teksGalat()
    {
        QFETCH(QString, galat);
        QFETCH(QString, tampil);
        QCOMPARE(PemuatTugas::teksGalat(galat), tampil);
        PemuatTugas::gagal(galat, {});
        QCOMPARE(lapisan->teksSub()->teks(), tampil);
        // The state keeps the text as it came.
        QCOMPARE(PemuatTugas::status.value()->galat, std::optional<QString>(galat));
    }

    // A second tampil within the wait starts it again (here with a shorter interval: the slow
    // notice comes after the second call's wait, the first one's is gone).
    void tampilDuaKaliMengulangWaktu()
    {
        PemuatTugas::batasLambatMs() = 60;
        PemuatTugas::tampil(kLabel);
        PemuatTugas::batasLambatMs() = 600000;
        PemuatTugas::tampil(kLabel);
        lewati(300);
        QVERIFY(!lambat());
        PemuatTugas::batasLambatMs() = 40;
        PemuatTugas::tampil(QStringLiteral("Memeriksa berkas KPR…"));
        QTRY_VERIFY(lambat());
        QCOMPARE(PemuatTugas::status.value()->label, QStringLiteral("Memeriksa berkas KPR…"));
        QVERIFY(!PemuatTugas::status.value()->galat);
        QCOMPARE(lapisan->teksSub()->teks(), QStringLiteral("Koneksi lambat — masih memuat data dari Kavera…"));
        QCOMPARE(lapisan->teksJudul()->teks(), QStringLiteral("Menyiapkan tugas hari ini"));
        QVERIFY(lapisan->hitung()->isVisible());
    }

    // A timer of an earlier call never marks a failure, a closed loader or a newer state slow.
    void waktuLamaTidakMenandaiLambat_data()
    {
        QTest::addColumn<int>("sesudah"); // 0 gagal, 1 tutup, 2 gagal then tampil with a long wait
        QTest::newRow("failed") << 0;
        QTest::newRow("closed") << 1;
        QTest::newRow("shown again") << 2;
    }

    void waktuLamaTidakMenandaiLambat()
    {
        QFETCH(int, sesudah);
        PemuatTugas::batasLambatMs() = 30;
        PemuatTugas::tampil(kLabel);
        if (sesudah == 1) {
            PemuatTugas::tutup();
        } else {
            PemuatTugas::gagal(QStringLiteral("Gagal"), [] {});
            if (sesudah == 2) {
                PemuatTugas::batasLambatMs() = 600000;
                PemuatTugas::tampil(kLabel);
            }
        }
        lewati(250);
        const std::optional<StatusPemuat> s = PemuatTugas::status.value();
        QCOMPARE(s.has_value(), sesudah != 1);
        if (s) {
            QVERIFY(!s->lambat);
            QCOMPARE(s->galat.has_value(), sesudah == 0);
        }
    }

    // A failure while hidden: the overlay shows it with an empty label.
    void gagalSaatTersembunyi()
    {
        QVERIFY(!lapisan->tampil());
        int dipanggil = 0;
        PemuatTugas::gagal(QStringLiteral("Exception: Ringkasan ditolak (HTTP 403)."), [&dipanggil] { ++dipanggil; });
        const std::optional<StatusPemuat> s = PemuatTugas::status.value();
        QVERIFY(s);
        QCOMPARE(s->label, QString());
        QVERIFY(lapisan->isVisible());
        QCOMPARE(lapisan->teksJudul()->teks(), QStringLiteral("Tugas hari ini gagal dimuat"));
        QCOMPARE(lapisan->teksSub()->teks(), QStringLiteral("Ringkasan ditolak (HTTP 403)."));
        QCOMPARE(lapisan->teksSub()->gaya().warna.warna(), Tok::aktif().bahaya);
        QCOMPARE(lapisan->ikon(), QStringLiteral("cloud_off"));
        QVERIFY(!lapisan->putar()->isVisible());
        QVERIFY(!lapisan->hitung()->isVisible());
        QVERIFY(!lapisan->teksCatatan()->isVisible());
        QVERIFY(!lapisan->tombolKeluar()); // no sign-out registered
        QVERIFY(lapisan->tombolCobaLagi());
        lapisan->tombolCobaLagi()->klik();
        QCOMPARE(dipanggil, 1);
    }

    // Preparing shows no button; slow only "Keluar", and only while a sign-out is registered;
    // failed "Keluar" (when registered) and "Coba Lagi" (when a retry is given).
    void tombolPerKeadaan_data()
    {
        QTest::addColumn<int>("keadaan"); // 0 preparing, 1 slow, 2 failed with retry, 3 failed without
        QTest::addColumn<bool>("terdaftar");
        QTest::addColumn<bool>("keluar");
        QTest::addColumn<bool>("coba");
        QTest::newRow("preparing, registered") << 0 << true << false << false;
        QTest::newRow("slow, registered") << 1 << true << true << false;
        QTest::newRow("slow, none registered") << 1 << false << false << false;
        QTest::newRow("failed, registered") << 2 << true << true << true;
        QTest::newRow("failed, none registered") << 2 << false << false << true;
        QTest::newRow("failed without retry") << 3 << true << true << false;
    }

    void tombolPerKeadaan()
    {
        QFETCH(int, keadaan);
        QFETCH(bool, terdaftar);
        QFETCH(bool, keluar);
        QFETCH(bool, coba);
        int keluarDipanggil = 0;
        if (terdaftar)
            PemuatTugas::aturKeluar([&keluarDipanggil] { ++keluarDipanggil; });
        if (keadaan <= 1) {
            PemuatTugas::batasLambatMs() = keadaan == 1 ? 20 : 600000;
            PemuatTugas::tampil(kLabel);
            if (keadaan == 1)
                QTRY_VERIFY(lambat());
        } else {
            PemuatTugas::gagal(QStringLiteral("Gagal"), keadaan == 2 ? std::function<void()>([] {}) : nullptr);
        }
        QCOMPARE(lapisan->tombolKeluar() != nullptr, keluar);
        QCOMPARE(lapisan->tombolCobaLagi() != nullptr, coba);
        if (keluar) {
            QVERIFY(lapisan->tombolKeluar()->isVisible());
            QCOMPARE(lapisan->tombolKeluar()->label(), QStringLiteral("Keluar"));
            lapisan->tombolKeluar()->klik();
            QCOMPARE(keluarDipanggil, 1);
            // Removing the sign-out (the home page closed) takes the button away.
            PemuatTugas::aturKeluar({});
            QVERIFY(!lapisan->tombolKeluar());
        }
        if (coba)
            QCOMPARE(lapisan->tombolCobaLagi()->label(), QStringLiteral("Coba Lagi"));
    }

    // The same failure given again with a new retry: "Coba Lagi" runs the new one.
    void cobaLagiMenjalankanYangTerbaru()
    {
        int lama = 0;
        int baru = 0;
        PemuatTugas::gagal(QStringLiteral("Gagal"), [&lama] { ++lama; });
        PemuatTugas::gagal(QStringLiteral("Gagal"), [&baru] { ++baru; });
        lapisan->tombolCobaLagi()->klik();
        QCOMPARE(lama, 0);
        QCOMPARE(baru, 1);
    }

    // From preparing to failed and back: one overlay throughout; the count starts again after a
    // failure; closing hides it.
    void satuLapisanAntarKeadaan()
    {
        PemuatTugas::tampil(kLabel);
        QVERIFY(lapisan->isVisible());
        QCOMPARE(lapisan->teksSub()->teks(), kLabel);
        QCOMPARE(lapisan->teksSub()->gaya().warna.warna(), Tok::aktif().teksSekunder);
        QCOMPARE(lapisan->ikon(), QStringLiteral("checklist"));
        QVERIFY(lapisan->putar()->isVisible());
        QVERIFY(lapisan->hitung()->isVisible());
        QCOMPARE(lapisan->teksCatatan()->teks(),
                 QStringLiteral("Beranda terbuka setelah tugas hari ini diselesaikan."));
        Kartu *kartu = lapisan->kartu();
        PemuatTugas::gagal(QStringLiteral("Gagal"), [] {});
        QCOMPARE(PemuatTugas::status.value()->label, kLabel);
        QCOMPARE(lapisan->kartu(), kartu);
        qint64 jam = 5000;
        lapisan->hitung()->setJam([&jam] { return jam; });
        PemuatTugas::tampil(kLabel);
        jam = 7000;
        QCOMPARE(lapisan->hitung()->berlalu(), 2000);
        PemuatTugas::tutup();
        QVERIFY(!lapisan->tampil());
    }

    // While shown nothing reaches the page: no click, no key; the focus is the overlay's and
    // goes back to the field when it closes.
    void masukanDanFokus()
    {
        QLineEdit *cari = jendela->cari;
        PemuatTugas::tampil(kLabel);
        QVERIFY(lapisan->isVisible());
        QVERIFY(lapisan->hasFocus());
        QCOMPARE(lapisan->geometry(), jendela->rect());
        // Through the window system, as a real click goes: to whatever lies on top there.
        const QPoint titik = jendela->tombol->mapTo(jendela.get(), jendela->tombol->rect().center());
        QTest::mouseClick(jendela->windowHandle(), Qt::LeftButton, {}, titik);
        QTest::mouseClick(jendela->windowHandle(), Qt::LeftButton, {},
                          jendela->cari->mapTo(jendela.get(), jendela->cari->rect().center()));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(jendela->ditekan, 0);
        QCOMPARE(cari->text(), QString());
        QVERIFY(lapisan->hasFocus());
        // The same click once the overlay is gone reaches the button (the click above was real).
        PemuatTugas::tutup();
        QTest::mouseClick(jendela->windowHandle(), Qt::LeftButton, {}, titik);
        QCOMPARE(jendela->ditekan, 1);
        cari->setFocus();
        QTRY_VERIFY(cari->hasFocus());
        PemuatTugas::tampil(kLabel);
        QVERIFY(lapisan->hasFocus());
        // The page asking for the focus meanwhile does not get it.
        cari->setFocus();
        QTRY_VERIFY(lapisan->hasFocus());
        PemuatTugas::tutup();
        QVERIFY(!lapisan->tampil());
        QTRY_VERIFY(cari->hasFocus());
        QTest::keyClicks(cari, QStringLiteral("ok"));
        QCOMPARE(cari->text(), QStringLiteral("ok"));
    }

    // Tab goes round the two buttons of a failure and never into the page.
    void tabTetapDiKartu()
    {
        jendela->tombol->setFocus();
        QTRY_VERIFY(jendela->tombol->hasFocus());
        PemuatTugas::aturKeluar([] {});
        PemuatTugas::gagal(QStringLiteral("Gagal"), [] {});
        Tombol *keluar = lapisan->tombolKeluar();
        Tombol *coba = lapisan->tombolCobaLagi();
        QVERIFY(keluar && coba);
        QList<QWidget *> urut;
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            urut.append(QApplication::focusWidget());
        }
        QCOMPARE(urut, (QList<QWidget *>{keluar, coba, keluar, coba, keluar}));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), coba);
        // The button holding the focus goes: the focus stays in the overlay, and still goes back
        // to the control the page had when the overlay came.
        PemuatTugas::tampil(kLabel);
        QVERIFY(!lapisan->tombolCobaLagi());
        QVERIFY(lapisan->hasFocus());
        PemuatTugas::tutup();
        QTRY_VERIFY(jendela->tombol->hasFocus());
    }

    // The window goes while the overlay is up with a button of it focused (the shell closed at a
    // session end): nothing of the overlay runs on its way out.
    void jendelaDitutupSaatTampil()
    {
        PemuatTugas::aturKeluar([] {});
        PemuatTugas::gagal(QStringLiteral("Gagal"), [] {});
        lapisan->tombolCobaLagi()->setFocus();
        QTRY_VERIFY(lapisan->tombolCobaLagi()->hasFocus());
        jendela.reset();
        lapisan = nullptr;
        PemuatTugas::tampil(kLabel);
        PemuatTugas::tutup();
    }

    // A child the window gets later stays under the overlay; the strip lies on the top edge.
    void tetapDiAtas()
    {
        auto *strip = new QWidget;
        lapisan->setStripAtas(strip);
        PemuatTugas::tampil(kLabel);
        auto *baru = new QWidget(jendela.get());
        baru->setGeometry(jendela->rect());
        baru->show();
        QTRY_COMPARE(jendela->children().last(), static_cast<QObject *>(lapisan));
        QCOMPARE(strip->geometry(), QRect(0, 0, 1280, LapisanPemuatTugas::kTinggiStrip));
        jendela->resize(900, 700);
        QTRY_COMPARE(lapisan->geometry(), QRect(0, 0, 900, 700));
        QCOMPARE(strip->width(), 900);
        QCOMPARE(lapisan->kartu()->rectKartu().width(), qreal(LapisanPemuatTugas::kLebarKartu));
        QCOMPARE(lapisan->kartu()->geometry().center(), lapisan->rect().center());
        QVERIFY(!lapisan->latar().isNull());
    }

    // Pictures for review: preparing, slow and failed, wide and narrow, light and dark.
    void gambar_data()
    {
        QTest::addColumn<int>("keadaan");
        QTest::addColumn<bool>("gelap");
        QTest::addColumn<bool>("sempit");
        const char *nama[] = {"menyiapkan", "lambat", "gagal"};
        for (int k = 0; k < 3; ++k)
            for (bool gelap : {false, true})
                for (bool sempit : {false, true})
                    QTest::newRow(QStringLiteral("%1_%2_%3")
                                      .arg(QString::fromLatin1(nama[k]),
                                           gelap ? QStringLiteral("gelap") : QStringLiteral("terang"),
                                           sempit ? QStringLiteral("sempit") : QStringLiteral("lebar"))
                                      .toLatin1()
                                      .constData())
                        << k << gelap << sempit;
    }

    void gambar()
    {
        QFETCH(int, keadaan);
        QFETCH(bool, gelap);
        QFETCH(bool, sempit);
        const QString folder = uji::folderGambar();
        if (folder.isEmpty())
            QSKIP("LOTWISE_GAMBAR not set");
        uji::terapkanTema(gelap);
        jendela->resize(sempit ? 420 : 1280, sempit ? 760 : 800);
        PemuatTugas::aturKeluar([] {});
        if (keadaan == 0) {
            PemuatTugas::tampil(kLabel);
        } else if (keadaan == 1) {
            PemuatTugas::batasLambatMs() = 10;
            PemuatTugas::tampil(kLabel);
            QTRY_VERIFY(lambat());
        } else {
            PemuatTugas::tampil(kLabel);
            PemuatTugas::gagal(QStringLiteral("Exception: Tidak dapat terhubung ke server. Periksa koneksi internet."),
                               [] {});
        }
        QTest::qWait(200); // the backdrop after the resize has settled
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        QVERIFY(jendela->grab().save(folder + QStringLiteral("/pemuat_tugas_") + tag + QStringLiteral(".png")));
        uji::terapkanTema();
    }
};

QTEST_MAIN(PemuatTugasTest)
#include "pemuat_tugas_test.moc"
