/*
 * Exercises the update button and its dialog against a local HTTP server, from the announcement
 * through download and checksum to the install step. A test assigns Kabar::pembaruan, which the
 * button reacts to, then clicks the button, drives the dialog's perbarui() and compares texts,
 * progress and enabled buttons. Installation is replaced by a callback that records the archive
 * path. Kabar is global state, so it is restored before and after each test, and the window and
 * server are rebuilt every time.
 */
#include <QCryptographicHash>
#include <QFile>
#include <QHBoxLayout>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "services/kabar.h"
#include "services/updater.h"
#include "shell/tombol_pembaruan.h"
#include "test_server.h"
#include "theme.h"
#include "uji.h"
#include "widgets/motion.h"

using namespace lotwise;
using lotwise::uji::AliranUji;
using lotwise::uji::JawabanUji;
using lotwise::uji::ServerUji;
using lotwise::uji::tunggu;

namespace {

// The digest is computed from isi, so pass the bytes the server is meant to deliver. Passing other
// bytes is how a test provokes a checksum mismatch.
InfoUpdate rilis(const QString &url, const QByteArray &isi,
                 const QString &catatan = QStringLiteral("Perbaikan cetak kwitansi."))
{
    InfoUpdate i;
    i.versi = QStringLiteral("1.4.2");
    i.build = 17;
    i.url = url;
    i.sha256 = QString::fromLatin1(QCryptographicHash::hash(isi, QCryptographicHash::Sha256).toHex());
    i.catatan = catatan;
    return i;
}

} // namespace

class TombolPembaruanTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QWidget> _jendela;
    // Both raw pointers belong to the widget tree under _jendela and dangle once it is reset;
    // init() assigns them anew.
    QWidget *_tempat = nullptr;
    TombolPembaruan *_tombol = nullptr;
    std::unique_ptr<ServerUji> _server;
    std::unique_ptr<QTemporaryDir> _tmp;
    // Archive paths handed to the install callback; empty means that installation was never
    // reached.
    QStringList _dipasang;

    // Opens the dialog from the button and prepares it for the test server.
    DialogPembaruan *bukaDialog()
    {
        _tombol->klik();
        auto *d = _jendela->findChild<DialogPembaruan *>();
        // QVERIFY cannot be used here because it returns without a value, so callers must check
        // for null.
        if (!d)
            return nullptr;
        d->updater().folderSementara = _tmp->path();
        // Must be set before perbarui() runs, so that a finished download only appends its path
        // here.
        d->setPasang([this](const Updater &, const QString &arsip) { _dipasang.append(arsip); });
        return d;
    }

private Q_SLOTS:
    // durasiMs() returns a reference, so this one assignment holds for the whole run.
    void initTestCase() { DialogMotion::durasiMs() = 0; }

    void init()
    {
        // Comes before the button is built, because a new button picks up an announcement that
        // already exists.
        Kabar::pulihkanUntukUji();
        _server = std::make_unique<ServerUji>();
        _tmp = std::make_unique<QTemporaryDir>();
        _dipasang.clear();
        _jendela = std::make_unique<QWidget>();
        _jendela->resize(900, 600);
        auto *baris = new QHBoxLayout(_jendela.get());
        baris->setSpacing(10);
        auto *kiri = new QWidget;
        kiri->setFixedSize(50, 36);
        baris->addWidget(kiri);
        _tempat = new QWidget;
        _tempat->setObjectName(QStringLiteral("tempatPembaruan"));
        (new QHBoxLayout(_tempat))->setContentsMargins(0, 0, 0, 0);
        // Starts hidden, so the tests can show that the button itself reveals its place.
        _tempat->hide();
        baris->addWidget(_tempat);
        baris->addStretch(1);
        _tombol = new TombolPembaruan(_tempat);
        _tempat->layout()->addWidget(_tombol);
        _jendela->show();
    }

    void cleanup()
    {
        // The window goes first, while the server and temporary folder still exist; the posted
        // deferred deletions are then flushed before those are released.
        _jendela.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        Kabar::pulihkanUntukUji();
        _server.reset();
        _tmp.reset();
    }

    void munculDanHilang()
    {
        // Nothing announced: neither the button nor its place take room.
        QVERIFY(!_tempat->isVisible());
        QVERIFY(!_tombol->isVisible());

        Kabar::pembaruan = rilis(QStringLiteral("http://x/a.zip"), "a");
        // Checked without waiting: the place must appear during the assignment itself, while
        // nilai() may take time to reach 1.0 and is polled.
        QVERIFY(_tempat->isVisible());
        QCOMPARE(_tombol->toolTip(), QStringLiteral("Versi 1.4.2+17 sudah tersedia"));
        QTRY_COMPARE(_tombol->nilai(), 1.0);
        QVERIFY(_tombol->width() > 60);
        QCOMPARE(_tombol->height(), 36);

        Kabar::pembaruan = std::nullopt;
        QTRY_VERIFY(!_tempat->isVisible());
        QVERIFY(!_tombol->isVisible());
    }

    void sudahAdaSaatDibuat()
    {
        Kabar::pembaruan = rilis(QStringLiteral("http://x/a.zip"), "a");
        QWidget tempat;
        tempat.setObjectName(QStringLiteral("tempatPembaruan"));
        auto *t = new TombolPembaruan(&tempat);
        // No polling here: with an announcement present at construction, the button must start
        // fully open instead of growing from 0.
        QCOMPARE(t->nilai(), 1.0);
        QVERIFY(t->info());
    }

    void dialog_data()
    {
        QTest::addColumn<QString>("catatan");
        QTest::newRow("dengan catatan") << QStringLiteral("Perbaikan cetak kwitansi.");
        QTest::newRow("catatan kosong") << QString();
    }
    void dialog()
    {
        QFETCH(QString, catatan);
        Kabar::pembaruan = rilis(QStringLiteral("http://x/a.zip"), "a", catatan);
        DialogPembaruan *d = bukaDialog();
        QVERIFY(d);
        auto *lapis = qobject_cast<DialogMotion *>(d->parentWidget());
        QVERIFY(lapis);
        QVERIFY(!lapis->barrierDismissible());
        QVERIFY(d->width() <= 420 + 48);
        QCOMPARE(d->adaCatatan(), !catatan.isEmpty());
        QVERIFY(d->findChild<TeksTema *>() != nullptr);
        // Relies on child order: the title has to be the first TeksTema found in the dialog.
        QCOMPARE(d->findChildren<TeksTema *>().first()->teks(), QStringLiteral("Versi 1.4.2+17 tersedia"));
        QVERIFY(d->teksStatus().isEmpty());
        QVERIFY(d->tombolPerbarui()->isEnabled());
        QTest::mouseClick(d->tombolNanti(), Qt::LeftButton);
        QVERIFY(lapis->menutup());
    }

    void checksumGagal()
    {
        // The download itself succeeds with status 200, but the digest was made from "isi yang
        // benar", so only the checksum comparison can fail.
        _server->jawab("/a.zip", JawabanUji::dengan(200, "isi yang lain", "application/zip"));
        Kabar::pembaruan = rilis(_server->alamat() + QStringLiteral("/a.zip"), "isi yang benar");
        DialogPembaruan *d = bukaDialog();
        QVERIFY(d);
        tunggu(d->perbarui());
        QVERIFY(!d->kemajuan());
        QCOMPARE(d->teksGalat(), QStringLiteral("Pembaruan gagal: Berkas pembaruan rusak (checksum tidak cocok)."));
        // isVisibleTo(d) tests visibility relative to the dialog, independent of whether its
        // ancestors are shown.
        QVERIFY(d->findChild<TeksTema *>(QStringLiteral("pembaruan.galat"))->isVisibleTo(d));
        QVERIFY(d->tombolPerbarui()->isEnabled());
        QVERIFY(d->tombolNanti()->isEnabled());
        QVERIFY(_dipasang.isEmpty());
        QCOMPARE(d->info().label(), QStringLiteral("1.4.2+17"));

        // Trying again after the failure clears the error and succeeds.
        _server->jawab("/a.zip", JawabanUji::dengan(200, "isi yang benar", "application/zip"));
        tunggu(d->perbarui());
        QCOMPARE(_dipasang.size(), 1);
        QVERIFY(d->teksGalat().isEmpty());
        QCOMPARE(d->teksStatus(), QStringLiteral("Memasang…"));
    }

    void httpGagal()
    {
        _server->jawab("/a.zip", JawabanUji::dengan(404, "", "text/plain"));
        Kabar::pembaruan = rilis(_server->alamat() + QStringLiteral("/a.zip"), "x");
        DialogPembaruan *d = bukaDialog();
        QVERIFY(d);
        tunggu(d->perbarui());
        QCOMPARE(d->teksGalat(), QStringLiteral("Pembaruan gagal: Unduhan gagal (HTTP 404)."));
    }

    void kemajuanDenganPanjang()
    {
        const QByteArray isi(4000, 'z');
        JawabanUji j = JawabanUji::dengan(200, isi, "application/zip");
        // The 4000 bytes go out as 1000, 1000 and 2000, so progress can be seen at 0.25 and 0.5
        // before it completes. The pause gives the polling below time to catch a value strictly
        // between 0 and 1.
        j.potongan = {isi.left(1000), isi.mid(1000, 1000), isi.mid(2000)};
        j.jedaMs = 60;
        _server->jawab("/a.zip", j);
        Kabar::pembaruan = rilis(_server->alamat() + QStringLiteral("/a.zip"), isi);
        DialogPembaruan *d = bukaDialog();
        QVERIFY(d);
        QCoro::Task<void> t = d->perbarui();
        // Checked before the event loop runs again: the task starts eagerly, so both buttons must
        // be disabled by the time perbarui() first suspends.
        QVERIFY(!d->tombolPerbarui()->isEnabled());
        QVERIFY(!d->tombolNanti()->isEnabled());
        QTRY_VERIFY(d->kemajuan() && *d->kemajuan() > 0 && *d->kemajuan() < 1);
        QVERIFY(d->teksStatus().startsWith(QStringLiteral("Mengunduh… ")));
        QVERIFY(d->teksStatus().endsWith(u'%'));
        tunggu(std::move(t));
        QCOMPARE(_dipasang.size(), 1);
        // The archive must outlive the download, since the installer receives only its path.
        QVERIFY(QFile::exists(_dipasang.first()));
    }

    void tanpaPanjang()
    {
        auto aliran = std::make_shared<AliranUji>();
        JawabanUji j;
        j.contentType = "application/zip";
        j.aliran = aliran;
        // With neither chunking nor a known length, the end of the body is marked by closing the
        // connection.
        j.chunked = false;
        _server->jawab("/a.zip", j);
        Kabar::pembaruan = rilis(_server->alamat() + QStringLiteral("/a.zip"), "abcdef");
        DialogPembaruan *d = bukaDialog();
        QVERIFY(d);
        QCoro::Task<void> t = d->perbarui();
        // Wait for the request to reach the server; before that there may be no open reply to spy
        // on.
        QTRY_COMPARE(aliran->terhubung(), 1);
        // The download's own handler of the bytes was connected first: it has run when ours sees them.
        const QList<QNetworkReply *> unduhan = uji::balasanTerbuka(u"/a.zip");
        QCOMPARE(unduhan.size(), 1);
        QSignalSpy tiba(unduhan.first(), &QIODevice::readyRead);
        aliran->kirim("abc");
        QVERIFY(tiba.wait());
        // Three of six bytes have arrived, yet progress is 0.0 rather than 0.5 because the total
        // is unknown. It still holds a value, unlike the empty optional after a failure.
        QCOMPARE(d->kemajuan(), std::optional<double>(0.0));
        QCOMPARE(d->teksStatus(), QStringLiteral("Mengunduh… 0%"));
        // Completes "abcdef", the content whose digest was announced, so the checksum passes once
        // the stream closes.
        aliran->kirim("def");
        aliran->tutup();
        tunggu(std::move(t));
        QCOMPARE(_dipasang.size(), 1);
    }
};

// The moc include below is needed because the Q_OBJECT class is defined in this source file rather
// than a header.
QTEST_MAIN(TombolPembaruanTest)
#include "tombol_pembaruan_test.moc"
