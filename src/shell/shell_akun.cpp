/*
 * Implements sign-out, the account pill with its menu, and the profile dialog. A menu choice
 * travels as a plain string: nilaiMenu decides which values exist, bukaMenu turns them into
 * entries, and jalankan maps the chosen one to a ShellHost call. Both dialogs are built by a
 * callback handed to tampilDialog and close themselves through the DialogMotion they receive;
 * sign-out reads the answer from that close. The pill and the profile take their job title from
 * InfoAkun, whose memo sign-out empties along with the other per-session stores. Widgets can
 * disappear while a coroutine waits, so they are held in QPointers and tested again before use.
 */
#include "shell/shell_akun.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <QCoroTimer>

#include <algorithm>
#include <cmath>

#include "services/alarm_latar.h"
#include "services/alarm_tim.h"
#include "services/beranda_data.h"
#include "services/fasilitas_proyek.h"
#include "services/laporan_unit.h"
#include "services/log_aktivitas.h"
#include "services/peran.h"
#include "services/tugas_hari_ini.h"
#include "shell/shell.h"
#include "utils/format.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"
#include "widgets/panduan.h"
#include "widgets/pemuat_tugas.h"
#include "widgets/snack.h"

namespace lotwise {

namespace {

// The reach of this shadow is added to the dialogs' fixed width and layout margins and taken off
// again when the card is painted. All three must use the same value, or the contents no longer
// line up with the card.
const Bayangan kBayanganDialog = Bayangan::dialog();
constexpr qreal kRadiusDialog = 24;
// Upper limit for the text column in PilAkun::sizeHint; longer names and job lines are elided when
// painted.
constexpr int kLebarTeks = 150;

// Shared by KartuDialog and DialogProfil. The card is inset by the shadow's reach, so the widget
// has to be that much larger than the visible card.
void lukisKartuDialog(QWidget *w)
{
    QPainter p(w);
    const QRectF r = QRectF(w->rect()).marginsRemoved(QMarginsF(kBayanganDialog.jangkauan()));
    lukisKartu(p, r, Tok::aktif(), kRadiusDialog, Tok::aktif().permukaan, kBayanganDialog);
}

// The surface of the shell's dialogs, `lebar` wide, its layout inside the card.
class KartuDialog final : public QWidget {
public:
    // Only the width is fixed; the height follows the contents. The layout must stay a
    // QVBoxLayout, because buatKonfirmasiKeluar casts layout() to that type without a check. At
    // 380 wide, the side paddings of 24 leave 332 px for the contents.
    KartuDialog(int lebar, QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        const QMargins m = kBayanganDialog.jangkauan();
        setFixedWidth(lebar + m.left() + m.right());
        auto *tata = new QVBoxLayout(this);
        tata->setContentsMargins(m + QMargins(24, 22, 24, 18));
        tata->setSpacing(10);
    }

protected:
    void paintEvent(QPaintEvent *) override { lukisKartuDialog(this); }
};

// A one-pixel rule in a 13 px strip: the line sits at y = 6, which leaves 6 px free above and
// below it.
class Pemisah final : public QWidget {
public:
    explicit Pemisah(QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        setFixedHeight(13);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(QRectF(0, 6, width(), 1), Tok::aktif().garis);
    }
};

// The buttons close the dialog with false or true, and shell::keluarAkun reads that value as the
// answer. The card is created without a parent and returned to the dialog code that asked for it.
QWidget *buatKonfirmasiKeluar(DialogMotion &d)
{
    auto *kartu = new KartuDialog(380, nullptr);
    kartu->setObjectName(QStringLiteral("dialogKeluar"));
    auto *tata = static_cast<QVBoxLayout *>(kartu->layout());
    GayaTeksTema gJudul;
    gJudul.ukuran = 19;
    gJudul.bobot = 700;
    tata->addWidget(new TeksTema(QStringLiteral("Keluar dari akun?"), gJudul, kartu));
    GayaTeksTema gTeks;
    gTeks.warna = &Tok::teksSekunder;
    gTeks.barisMaks = 0;
    tata->addWidget(new TeksTema(QStringLiteral("Anda perlu masuk lagi untuk memakai aplikasi."), gTeks, kartu));
    tata->addSpacing(8);
    auto *baris = new QHBoxLayout;
    baris->setSpacing(8);
    baris->addStretch(1);
    QPointer<DialogMotion> dialog(&d);
    auto *batal = new Tombol(
        QStringLiteral("Batal"),
        [dialog] {
            if (dialog)
                dialog->tutup(QVariant(false));
        },
        kartu, GayaTombol::teksSaja());
    batal->setObjectName(QStringLiteral("batal"));
    GayaTombol gKeluar;
    gKeluar.latar = &Tok::bahaya;
    auto *keluar = new Tombol(
        QStringLiteral("Keluar"),
        [dialog] {
            if (dialog)
                dialog->tutup(QVariant(true));
        },
        kartu, gKeluar);
    keluar->setObjectName(QStringLiteral("keluar"));
    baris->addWidget(batal);
    baris->addWidget(keluar);
    tata->addLayout(baris);
    return kartu;
}

// Runs `tugas` to its end and then fires `timer` at once (it may already be gone).
QCoro::Task<void> jalankanLalu(QCoro::Task<void> tugas, QPointer<QTimer> timer)
{
    // If the task ends in an exception, the line that fires the timer is not reached, and
    // tungguPaling then waits out its full limit.
    co_await std::move(tugas);
    // The timer is a local of tungguPaling and dies when that wait ends, so a task that finishes
    // late finds a null pointer here. Otherwise start(0) replaces the remaining time: a task done
    // after 300 ms of a 5000 ms limit ends the wait at about 300 ms.
    if (timer)
        timer->start(0);
}

// Waits for `tugas`, at most `batasMs`; the task goes on by itself when the time is up.
QCoro::Task<void> tungguPaling(QCoro::Task<void> tugas, int batasMs)
{
    QTimer timer;
    timer.setSingleShot(true);
    // Started before the task, since the task may finish without suspending. In the reverse order
    // this start would overwrite the start(0) of jalankanLalu and the full limit would be waited
    // for nothing. A negative limit counts as 0.
    timer.start(std::max(0, batasMs));
    // The returned task is dropped on purpose: a QCoro task starts at once and keeps running
    // without its handle, which is what lets it outlast the time limit.
    jalankanLalu(std::move(tugas), QPointer<QTimer>(&timer));
    co_await timer;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Sign-out

int &shell::batasCatatKeluarMs()
{
    // Handed out by reference, so an assignment through it holds for the rest of the process.
    // keluarAkun reads it afresh at each sign-out.
    static int batas = 5000;
    return batas;
}

QString shell::teksVersi()
{
    // An empty version stays empty instead of becoming a bare "v", because DialogProfil leaves out
    // its version row only for an empty text.
    const QString v = LogAktivitas::versi();
    return v.isEmpty() ? QString() : QStringLiteral("v") + v;
}

// Returns false, with nothing cleared, when `posisi` is already gone, the question is not answered
// with "Keluar", or `boleh` refuses. Past those checks there is no way back: the remaining steps
// run even if the shell disappears meanwhile, and the result is then still true but no signal is
// sent.
QCoro::Task<bool> shell::keluarAkun(QPointer<QWidget> posisi, UserSession session,
                                    std::function<QCoro::Task<bool>()> boleh)
{
    if (!posisi)
        co_return false;
    // The shell whose root returns to the sign-in screen, noted before anything is awaited.
    QPointer<ShellHost> shellDi(ShellHost::dari(posisi));
    std::function<QWidget *(DialogMotion &)> bangun = [](DialogMotion &d) { return buatKonfirmasiKeluar(d); };
    // A dialog closed without a value gives nullopt, which counts as "Batal" just like an explicit
    // false.
    const std::optional<QVariant> jawab = co_await tampilDialog(posisi, std::move(bangun), true);
    if (!jawab || !jawab->toBool())
        co_return false;
    // The guard is optional, and calling an empty std::function would throw, hence the test. It is
    // asked after the confirmation, so a cancelled sign-out does not trouble the user with the
    // page's own question.
    if (boleh) {
        const bool ok = co_await boleh();
        if (!ok)
            co_return false;
    }
    co_await tungguPaling(
        LogAktivitas::catat(session, QStringLiteral("logout"), QStringLiteral("Keluar dari aplikasi")),
        batasCatatKeluarMs());
    // Awaited before the signal is queued, because ShellHost::keluar promises its listeners that
    // the saved session is gone. The stores below are static and outlive the shell, so they are
    // emptied here, before the next user can sign in and be shown data of this one.
    co_await AuthService::logout();
    InfoAkun::bersihkan();
    BerandaData::bersihkan();
    LaporanUnit::bersihkan();
    // The background notices close and the team-alarm state goes with the session (the close
    // is not awaited: nothing of it concerns the next session).
    {
        QCoro::Task<void> tutup = AlarmLatar::batal();
        Q_UNUSED(tutup);
    }
    AlarmTim::reset();
    TugasHariIni::reset();
    PemuatTugas::tutup();
    // Facility stages and document types are keyed by project id alone: not for another company.
    FasilitasProyek::bersihkan();
    // From the event loop: the root replaces (and deletes) the shell in its handler.
    if (shellDi)
        QMetaObject::invokeMethod(
            shellDi.data(),
            [shellDi] {
                // The shell is also the context object of the queued call, so Qt drops the call if
                // the shell is deleted first.
                if (shellDi)
                    Q_EMIT shellDi->keluar();
            },
            Qt::QueuedConnection);
    // The caller gets its result before keluar() is emitted, since the queued call has to wait for
    // the event loop.
    co_return true;
}

// ---------------------------------------------------------------------------------------------
// PilAkun

namespace {
// Space around the visible pill inside the widget, leaving room for its shadow. sizeHint,
// paintEvent and the menu anchor all rely on it.
const QMargins kRuangPil(4, 3, 4, 5);
}

PilAkun::PilAkun(ShellHost *shell, bool ringkas, QWidget *parent)
    : KontrolKlik(parent)
    , _shell(shell)
    , _ringkas(ringkas)
{
    setObjectName(QStringLiteral("akun"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Akun"));
    // With a fixed policy the layout takes sizeHint as the actual size, so whatever changes the
    // texts or the compact state must also call updateGeometry.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    segarkan();
}

void PilAkun::setRingkas(bool ringkas)
{
    if (ringkas == _ringkas)
        return;
    _ringkas = ringkas;
    updateGeometry();
    update();
}

// Nothing is loaded here: a job title that arrives later shows only after another call. When the
// shell is gone the old texts stay.
void PilAkun::segarkan()
{
    if (!_shell)
        return;
    const UserSession &s = _shell->session();
    const QString huruf = shell::inisial(s);
    const QString nama = shell::namaTampil(s);
    const QString baris2 = shell::barisJabatan(s, InfoAkun::jabatanTersimpan(s));
    // Unchanged texts stop here, which spares the bar a new layout when it is refreshed without
    // need.
    if (huruf == _huruf && nama == _nama && baris2 == _baris2)
        return;
    _huruf = huruf;
    _nama = nama;
    _baris2 = baris2;
    updateGeometry();
    update();
}

QSize PilAkun::sizeHint() const
{
    // From left to right: margin, gap, avatar, gap, arrow, gap, margin. A compact pill is
    // 4+4+32+4+18+8+4 = 74 px wide and 48 px high. These numbers mirror the positions in
    // paintEvent; change both together.
    int w = kRuangPil.left() + 4 + 32 + 4 + 18 + 8 + kRuangPil.right();
    if (!_ringkas) {
        const QFontMetricsF f1(Tema::aktif().fontPx(13, 700));
        const QFontMetricsF f2(Tema::aktif().fontPx(12));
        const qreal teks = std::max(f1.horizontalAdvance(_nama), f2.horizontalAdvance(_baris2));
        // The extra 10 is the 6 px before the text and the 4 px after it. Rounding up keeps a text
        // of 119.2 px from being elided: it gets 120, and the widget 74+10+120 = 204 px.
        w += 10 + int(std::ceil(std::min<qreal>(kLebarTeks, teks)));
    }
    return {w, kRuangPil.top() + 40 + kRuangPil.bottom()};
}

// The order here is the order in the menu. Settings and the administrative pages appear only when
// registered, so the menu offers no entry without a target.
QStringList PilAkun::nilaiMenu() const
{
    QStringList hasil{QStringLiteral("profil")};
    if (RegistriHal::pengaturan())
        hasil.append(QStringLiteral("pengaturan"));
    // Decided from the job title known at this moment. bukaMenu asks again at every opening, so a
    // title that loads later takes effect the next time the menu opens.
    if (_shell && peran::bolehAturPeran(InfoAkun::jabatanTersimpan(_shell->session()))) {
        const QList<QPair<Hal, QString>> admin{{Hal::atur, QStringLiteral("peran")},
                                               {Hal::log, QStringLiteral("log")},
                                               {Hal::alarm, QStringLiteral("alarm")},
                                               {Hal::reminderWa, QStringLiteral("wa")}};
        for (const auto &[h, nilai] : admin)
            if (RegistriHal::ada(h))
                hasil.append(nilai);
    }
    hasil.append(QStringLiteral("keluar"));
    return hasil;
}

void PilAkun::bukaMenu()
{
    QList<EntriMenu> entri;
    // A value without a branch here is silently left out of the menu. A new entry therefore needs
    // three places: nilaiMenu, this chain and jalankan.
    for (const QString &n : nilaiMenu()) {
        if (n == u"profil") {
            entri.append(EntriMenu::item(n, QStringLiteral("Profil Saya"), QStringLiteral("person_outline")));
        } else if (n == u"pengaturan") {
            entri.append(EntriMenu::item(n, QStringLiteral("Pengaturan"), QStringLiteral("tune")));
        } else if (n == u"peran") {
            entri.append(EntriMenu::item(n, hal::label(Hal::atur), hal::ikon(Hal::atur)));
        } else if (n == u"log") {
            entri.append(EntriMenu::item(n, hal::label(Hal::log), hal::ikon(Hal::log)));
        } else if (n == u"alarm") {
            entri.append(EntriMenu::item(n, hal::label(Hal::alarm), hal::ikon(Hal::alarm)));
        } else if (n == u"wa") {
            entri.append(EntriMenu::item(n, hal::label(Hal::reminderWa), hal::ikon(Hal::reminderWa)));
        } else if (n == u"keluar") {
            entri.append(EntriMenu::garis());
            EntriMenu e = EntriMenu::item(n, QStringLiteral("Keluar"), QStringLiteral("logout_rounded"));
            e.bahaya = true;
            entri.append(e);
        }
    }
    // The choice arrives later, when a rebuild of the bars may already have removed the pill.
    QPointer<PilAkun> hidup(this);
    std::function<void(const QString &)> saatPilih = [hidup](const QString &nilai) {
        if (hidup)
            hidup->jalankan(nilai);
    };
    MenuPil::Opsi opsi;
    opsi.kanan = true;
    opsi.jarak = 4;
    opsi.lebarMin = 230;
    opsi.lebarMaks = 300;
    // Anchors the menu to the painted pill instead of the whole widget, so the 4 px distance is
    // not widened by the shadow margin.
    opsi.bagianJangkar = rect().marginsRemoved(kRuangPil);
    if (MenuPil *m = MenuPil::buka(this, entri, std::move(saatPilih), opsi))
        m->setObjectName(QStringLiteral("menuAkun"));
}

// The tasks returned by the shell are dropped and run on by themselves. The pill is passed as a
// QPointer, so its deletion in the meantime can be noticed. An unknown value, or a shell that is
// gone, does nothing.
void PilAkun::jalankan(const QString &nilai)
{
    QPointer<ShellHost> s = _shell;
    if (!s)
        return;
    if (nilai == u"profil")
        s->profil(this);
    else if (nilai == u"pengaturan")
        s->bukaPengaturan(this);
    else if (nilai == u"peran")
        s->ke(this, Hal::atur);
    else if (nilai == u"log")
        s->ke(this, Hal::log);
    else if (nilai == u"alarm")
        s->ke(this, Hal::alarm);
    else if (nilai == u"wa")
        s->ke(this, Hal::reminderWa);
    else if (nilai == u"keluar")
        s->keluarAkun(this);
}

void PilAkun::paintEvent(QPaintEvent *)
{
    const Tok &t = Tok::aktif();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).marginsRemoved(QMarginsF(kRuangPil));
    lukisKartu(p, r, t, r.height() / 2, t.permukaan, Bayangan::pil());
    if (hover() || tekan()) {
        p.setPen(Qt::NoPen);
        p.setBrush(alfa(t.teks, tekan() ? 0.08 : 0.045));
        p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    }
    const QRectF avatar(r.left() + 4, r.center().y() - 16, 32, 32);
    lukisAvatar(p, avatar, _huruf);
    qreal x = avatar.right() + 4;
    if (!_ringkas) {
        x += 6;
        const QFont f1 = Tema::aktif().fontPx(13, 700);
        const QFont f2 = Tema::aktif().fontPx(12);
        // What remains between avatar and arrow. In the 204 px widget the pill is 196 wide and the
        // text starts 46 px in, leaving 196-8-18-4-46 = 120, exactly the width sizeHint measured.
        // The floor of 10 keeps the width positive if a layout squeezes the pill.
        const qreal lebar = std::max<qreal>(10, r.right() - 8 - 18 - 4 - x);
        p.setFont(f1);
        p.setPen(t.teks);
        // The two lines take 18 and 16 px and meet one pixel below the middle, so together they
        // fill 34 of the pill's 40 px with 3 px free above and below.
        p.drawText(QRectF(x, r.center().y() - 17, lebar, 18), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   QFontMetricsF(f1).elidedText(_nama, Qt::ElideRight, lebar));
        p.setFont(f2);
        p.setPen(t.teksSekunder);
        p.drawText(QRectF(x, r.center().y() + 1, lebar, 16), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   QFontMetricsF(f2).elidedText(_baris2, Qt::ElideRight, lebar));
        x += lebar + 4;
    }
    lukisIkonMaterial(p, QRectF(r.right() - 8 - 18, r.center().y() - 9, 18, 18),
                      QStringLiteral("keyboard_arrow_down_rounded"), t.teksSekunder, 18);
}

// ---------------------------------------------------------------------------------------------
// DialogProfil

DialogProfil::DialogProfil(UserSession session, QString versi, DialogMotion *dialog, QWidget *parent)
    : QWidget(parent)
    , _session(std::move(session))
    , _dialog(dialog)
{
    setObjectName(QStringLiteral("dialogProfil"));
    setAttribute(Qt::WA_TranslucentBackground);
    const QMargins m = kBayanganDialog.jangkauan();
    setFixedWidth(480 + m.left() + m.right());
    auto *tata = new QVBoxLayout(this);
    tata->setContentsMargins(m + QMargins(24, 22, 20, 18));
    tata->setSpacing(8);

    auto *kepala = new QHBoxLayout;
    kepala->setSpacing(14);
    kepala->addWidget(new Avatar(shell::inisial(_session), 52, this), 0, Qt::AlignVCenter);
    auto *nama = new QVBoxLayout;
    nama->setSpacing(2);
    GayaTeksTema gNama;
    gNama.ukuran = 20;
    gNama.bobot = 700;
    auto *teksNama = new TeksTema(shell::namaTampil(_session), gNama, this);
    teksNama->setObjectName(QStringLiteral("profil.nama"));
    nama->addWidget(teksNama);
    GayaTeksTema gUser;
    gUser.ukuran = 13;
    gUser.warna = &Tok::teksSekunder;
    auto *teksUser = new TeksTema(QStringLiteral("@") + _session.username, gUser, this);
    teksUser->setObjectName(QStringLiteral("profil.user"));
    nama->addWidget(teksUser);
    kepala->addLayout(nama, 1);
    QPointer<DialogMotion> d(dialog);
    auto *tutup = new IkonBulat(
        QStringLiteral("close_rounded"), QStringLiteral("Tutup"),
        [d] {
            if (d)
                d->tutup();
        },
        false, this);
    tutup->setObjectName(QStringLiteral("tutup"));
    kepala->addWidget(tutup, 0, Qt::AlignTop);
    tata->addLayout(kepala);
    tata->addWidget(new Pemisah(this));

    // This row and the project row start with a placeholder and are kept as members, because their
    // values arrive later from the two loaders started at the end of the constructor.
    _jabatan = _baris(QStringLiteral("Jabatan"), QStringLiteral("Memuat…"), true);
    _baris(QStringLiteral("Role Akses"), _session.role.isEmpty() ? QStringLiteral("-") : _session.role);
    _baris(QStringLiteral("Perusahaan"), _session.perusahaan.isEmpty()
                                             ? _session.company
                                             : _session.perusahaan + QStringLiteral(" · ") + _session.company);
    _akses = _baris(QStringLiteral("Akses Proyek"), QStringLiteral("Memuat…"));
    if (!versi.isEmpty())
        _baris(QStringLiteral("Versi Aplikasi"), versi);

    // Every page's guide shows itself again the next time its page opens.
    tata->addWidget(new Pemisah(this));
    QPointer<DialogProfil> hidup(this);
    auto *ulang = new Tombol(
        QStringLiteral("Tampilkan lagi semua panduan"),
        [hidup] {
            if (!hidup)
                return;
            // Window and session are copied first because closing may take the dialog away. The
            // notice is attached to the window so that it stays visible after the dialog has
            // closed.
            QPointer<QWidget> jendela(hidup->window());
            const UserSession sesi = hidup->_session;
            Panduan::ulangSemua(sesi);
            // The menutup() test avoids a second close while the closing is already under way.
            if (hidup && hidup->_dialog && !hidup->_dialog->menutup())
                hidup->_dialog->tutup();
            if (jendela)
                snack::tampil(jendela, QStringLiteral("Panduan tiap halaman akan tampil lagi saat halamannya dibuka."),
                              snack::Jenis::biasa, 4000);
        },
        this, GayaTombol::teksSaja(), QStringLiteral("tour"));
    ulang->setObjectName(QStringLiteral("profil.ulangPanduan"));
    tata->addWidget(ulang, 0, Qt::AlignLeft);

    // Must come last: a coroutine runs at once up to its first suspension and may even finish
    // here, so the rows it fills have to exist.
    _muatJabatan();
    _muatAkses();
}

// Besides building the row, this registers it in _nilai and names the value "profil." plus the
// label, e.g. "profil.Jabatan". Rewording a label thus also changes the key that nilai() looks
// for. The constructor must have set the vertical layout first.
TeksTema *DialogProfil::_baris(const QString &label, const QString &nilai, bool aksen)
{
    auto *tata = static_cast<QVBoxLayout *>(layout());
    auto *baris = new QHBoxLayout;
    baris->setSpacing(16);
    GayaTeksTema gLabel;
    gLabel.ukuran = 13;
    gLabel.warna = &Tok::teksSekunder;
    gLabel.align = Qt::AlignLeft | Qt::AlignTop;
    auto *l = new TeksTema(label, gLabel, this);
    l->setFixedWidth(120);
    baris->addWidget(l, 0, Qt::AlignTop);
    GayaTeksTema gNilai;
    gNilai.ukuran = 14;
    gNilai.bobot = 600;
    gNilai.barisMaks = 0;
    gNilai.align = Qt::AlignRight | Qt::AlignTop;
    gNilai.warna = aksen ? WarnaTema(&Tok::aksenTeks) : WarnaTema(&Tok::teks);
    auto *v = new TeksTema(nilai, gNilai, this);
    v->setObjectName(QStringLiteral("profil.") + label);
    baris->addWidget(v, 1);
    tata->addLayout(baris);
    _nilai.append({label, v});
    return v;
}

// Gives the text as it stands now, so a row still loading answers "Memuat…".
std::optional<QString> DialogProfil::nilai(const QString &label) const
{
    for (const auto &[l, w] : _nilai)
        if (l == label)
            return w->teks();
    return std::nullopt;
}

QCoro::Task<void> DialogProfil::_muatJabatan()
{
    // The dialog can be closed during the wait, and after that no member may be touched.
    QPointer<DialogProfil> hidup(this);
    const QString jabatan = co_await InfoAkun::jabatan(_session);
    if (!hidup)
        co_return;
    _jabatan->setTeks(jabatan.isEmpty() ? QStringLiteral("-") : jabatan);
    _ukurUlang();
}

QCoro::Task<void> DialogProfil::_muatAkses()
{
    QPointer<DialogProfil> hidup(this);
    QString teks;
    // Nobody awaits this task, so a failure has to be turned into text here. That also keeps
    // "could not be loaded" distinct from an account that really has no projects. The result goes
    // into a local, and the single check below covers both outcomes.
    try {
        const QList<Proyek> daftar = co_await InfoAkun::akses(_session);
        QStringList nama;
        for (const Proyek &p : daftar)
            nama.append(judulKapital(p.nama));
        teks = nama.isEmpty() ? QStringLiteral("Belum ada akses") : nama.join(u'\n');
    } catch (...) {
        teks = QStringLiteral("Tidak dapat dimuat");
    }
    if (!hidup)
        co_return;
    _akses->setTeks(teks);
    _ukurUlang();
}

void DialogProfil::_ukurUlang()
{
    // The dialog keeps its centre as its content grows.
    QWidget *p = parentWidget();
    // There is no parent yet when a loader finishes inside the constructor, as tampil() passes
    // none; the dialog is then sized when it is shown.
    if (!p || !layout())
        return;
    // Applies the pending layout change first, otherwise the height below could still be that of
    // the old text.
    layout()->activate();
    const int perlu = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width()) : sizeHint().height();
    // Keeps 10 px free at top and bottom: contents needing 900 px in a parent 700 px high get 680.
    // The floor of 100 applies to very low parents, so at 90 px the dialog is taller than its
    // parent.
    const int tinggi = std::min(perlu, std::max(100, p->height() - 20));
    QRect r(QPoint(0, 0), QSize(width(), tinggi));
    r.moveCenter(p->rect().center());
    setGeometry(r);
}

void DialogProfil::paintEvent(QPaintEvent *)
{
    lukisKartuDialog(this);
}

QCoro::Task<void> DialogProfil::tampil(QWidget *konteks, UserSession session, QString versi)
{
    if (!konteks)
        co_return;
    // Session and version are captured by value, so the builder does not depend on when
    // tampilDialog calls it.
    std::function<QWidget *(DialogMotion &)> bangun = [session, versi](DialogMotion &d) -> QWidget * {
        return new DialogProfil(session, versi, &d);
    };
    // The close value is ignored, since this dialog asks nothing.
    co_await tampilDialog(konteks, std::move(bangun), true);
}

} // namespace lotwise
