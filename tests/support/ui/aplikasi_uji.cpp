/*
 * Opens the whole application inside a test, finds its home page and tiles, types into fields and
 * answers confirmation questions. mulaiAplikasi() has to succeed before a case opens a shell, and
 * tutupAplikasi() ends the case. The waiting helpers poll until their time is up and then give
 * null, so callers test the result before using it. PenjawabKonfirmasi works from a timer instead,
 * so it can answer while the test is busy in another wait.
 */
#include "aplikasi_uji.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

#include "app/daftar_halaman.h"
#include "screens/home_screen.h"
#include "settings.h"
#include "shell/shell.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"

namespace lotwise::uji {

ShellHost *bukaAplikasi(std::unique_ptr<ShellHost> &shell, const UserSession &s, QSize ukuran)
{
    daftarkanHalaman();
    // The new shell is built before reset() destroys the one held so far, so for a moment both
    // exist.
    shell.reset(home_screen::aplikasiUtama(s));
    shell->resize(ukuran);
    shell->show();
    return shell.get();
}

LingkunganAplikasi::LingkunganAplikasi() = default;
LingkunganAplikasi::~LingkunganAplikasi() = default;

bool LingkunganAplikasi::mulaiAplikasi()
{
    if (!mulaiSandbox())
        return false;
    // Shared by the whole program, so the short duration holds for every dialog opened afterwards.
    DialogMotion::durasiMs() = 1;
    _data = std::make_unique<FolderDataUji>();
    return true;
}

ShellHost *LingkunganAplikasi::bukaAplikasi(const UserSession &s, const QString &proyek, QSize ukuran)
{
    // Stored before the shell is built, so that it can start with this project. An empty proyek
    // leaves the stored choice as it is.
    if (!proyek.isEmpty())
        ProyekPilihan::simpan(s.company, s.username, proyek);
    return uji::bukaAplikasi(shell, s, ukuran);
}

void LingkunganAplikasi::tutupAplikasi(QStringView jalur)
{
    shell.reset();
    // processEvents() alone may leave deleteLater() objects waiting, so their delete events are
    // sent explicitly. Further passes catch deletions that the earlier ones queued.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    if (jalur.isEmpty())
        tungguJaringanSepi();
    else
        tungguJaringanSepi(jalur);
}

HomeScreen *tungguBeranda(ShellHost *sh, int ms)
{
    HomeScreen *home = sh->findChild<HomeScreen *>();
    if (!home || !tungguSampai([&] { return home->jabatanSiap() && home->proyek(); }, ms))
        return nullptr;
    return home;
}

UbinMenu *ubinHalaman(const HomeScreen *home, Hal hal)
{
    UbinMenu *ubin = nullptr;
    for (UbinMenu *u : home->ubin())
        if (u->menu().hal == hal)
            ubin = u;
    return ubin;
}

void ketik(QLineEdit *e, const QString &teks)
{
    e->setFocus();
    e->selectAll();
    // Backspace on the selection empties the field through a key event, so an empty teks leaves it
    // cleared.
    QTest::keyClick(e, Qt::Key_Backspace);
    if (!teks.isEmpty())
        QTest::keyClicks(e, teks);
}

QWidget *tungguKonfirmasi(QWidget *jendela, const QString &nama, int ms)
{
    QWidget *konfirmasi = nullptr;
    if (!tungguSampai(
            [&] {
                konfirmasi = jendela->window()->findChild<QWidget *>(nama);
                return konfirmasi && konfirmasi->isVisible();
            },
            ms))
        return nullptr;
    return konfirmasi;
}

bool jawabYa(QWidget *konfirmasi)
{
    Tombol *ya = konfirmasi ? konfirmasi->findChild<Tombol *>(QStringLiteral("dialog.ya")) : nullptr;
    if (!ya)
        return false;
    ya->klik();
    return true;
}

PenjawabKonfirmasi::PenjawabKonfirmasi(QWidget *jendela, QString nama)
    : _jendela(jendela)
    , _nama(std::move(nama))
{
    connect(&_timer, &QTimer::timeout, this, [this] {
        // Answers at most one question per tick, because the click may destroy widgets that are in
        // this list.
        for (QWidget *k : _jendela->window()->findChildren<QWidget *>(_nama)) {
            if (!k->isVisible() || _sudah.contains(k))
                continue;
            Tombol *ya = k->findChild<Tombol *>(QStringLiteral("dialog.ya"));
            const TeksTema *j = k->findChild<TeksTema *>(QStringLiteral("konfirmasi.judul"));
            const TeksTema *t = k->findChild<TeksTema *>(QStringLiteral("konfirmasi.teks"));
            if (!ya || !j || !t)
                continue;
            // Noted before the click, so a tick that comes while the question is still closing
            // skips it. The pointers are guarded: a destroyed question becomes null and cannot be
            // confused with a new one at the same address.
            _sudah.append(k);
            judul = j->teks();
            teks = t->teks();
            labelYa = ya->label();
            ++dijawab;
            QTest::mouseClick(ya, Qt::LeftButton);
            return;
        }
    });
    _timer.start(20);
}

} // namespace lotwise::uji
