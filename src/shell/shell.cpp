#include "shell/shell.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLayout>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "services/alarm_latar.h"
#include "services/alarm_tim.h"
#include "services/beranda_data.h"
#include "services/chat.h"
#include "services/fasilitas_proyek.h"
#include "services/kabar.h"
#include "services/kavera_api.h"
#include "services/laporan_unit.h"
#include "services/log_aktivitas.h"
#include "services/pengaturan_peran.h"
#include "services/tugas_hari_ini.h"
#include "settings.h"
#include "shell/shell_akun.h"
#include "shell/shell_nav.h"
#include "shell/tombol_chat.h"
#include "shell/window_controls.h"
#include "theme.h"
#include "utils/platform.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"
#include "widgets/pemuat_tugas.h"
#include "widgets/tata_daftar.h"

namespace lotwise {

namespace {

// Where the chat panel's area starts below the top of a wide window.
constexpr int kAtasPanelChat = 70;

QPointer<ShellHost> &shellSekarang()
{
    static QPointer<ShellHost> s;
    return s;
}

QCoro::Task<void> muatJabatanUntuk(QPointer<ShellHost> shell, UserSession session)
{
    co_await InfoAkun::jabatan(std::move(session));
    if (shell)
        shell->segarkan();
}

QCoro::Task<bool> bolehDari(QPointer<ShellHost> shell)
{
    if (!shell)
        co_return false;
    const bool jawab = co_await shell->boleh();
    co_return jawab;
}

QCoro::Task<void> kembaliDijaga(QPointer<ShellHost> shell)
{
    if (!shell)
        co_return;
    const bool ok = co_await shell->boleh();
    if (ok && shell)
        shell->kembali();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Text helpers

QString shell::namaTampil(const UserSession &session)
{
    const QString nama = session.namaKaryawan.trimmed();
    return nama.isEmpty() ? session.username.trimmed() : nama;
}

QString shell::inisial(const UserSession &session)
{
    const QString nama = namaTampil(session);
    return nama.isEmpty() ? QStringLiteral("?") : nama.left(1).toUpper();
}

QString shell::barisJabatan(const UserSession &session, const QString &jabatan)
{
    const QString label = labelJabatan(jabatan);
    return label.isEmpty() ? session.company : label + QStringLiteral(" · ") + session.company;
}

// ---------------------------------------------------------------------------------------------
// The nested page stack

// The pages of the shell, the home page first. Opening a page over another runs the covering
// animation (520 ms) of the page below and going back runs it backwards (380 ms) together with
// the closing animation of the page that leaves: the pages' cards and rows (Muncul) fade and
// drift with these values, and the page below is hidden once covered. The pages themselves get
// no graphics effect of their own: Qt does not draw an effect around widgets that carry effects
// of their own (the cards), so a whole-page fade would blank them. The page list changes at
// once; a page that leaves is deleted when its animation ends, and its content frames leave the
// shell at once.
class TumpukanKonten final : public QWidget {
public:
    TumpukanKonten(QWidget *parent, QWidget *awal)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("tumpukanKonten"));
        _anim.setStartValue(0.0);
        _anim.setEndValue(1.0);
        connect(&_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { _bingkai(v.toReal()); });
        connect(&_anim, &QVariantAnimation::finished, this, [this] { _akhiri(); });
        if (awal) {
            _halaman.append(awal);
            _pasang(awal);
        }
    }

    ~TumpukanKonten() override
    {
        _anim.stop();
        // Frames leave before the widgets go, while the shell is still whole.
        for (const QPointer<QWidget> &w : std::as_const(_halaman))
            if (w)
                _lepas(w);
    }

    QList<QWidget *> halaman() const
    {
        QList<QWidget *> hasil;
        for (const QPointer<QWidget> &w : _halaman)
            if (w)
                hasil.append(w);
        return hasil;
    }

    // Every page above the first replaced by `baru`.
    void gantiAtas(QWidget *baru)
    {
        _selesaikan();
        _rapikan();
        QWidget *atas = _atas();
        const QList<QPointer<QWidget>> buang = _halaman.mid(1);
        _halaman.resize(std::min<qsizetype>(1, _halaman.size()));
        bool atasDibuang = false;
        for (const QPointer<QWidget> &w : buang) {
            if (!w)
                continue;
            _lepas(w);
            if (w == atas) {
                atasDibuang = true;
            } else {
                w->hide();
                w->deleteLater();
            }
        }
        _halaman.append(baru);
        _pasang(baru);
        _mulai(true, baru, atas, atasDibuang);
    }

    void dorong(QWidget *baru)
    {
        _selesaikan();
        _rapikan();
        QWidget *atas = _atas();
        _halaman.append(baru);
        _pasang(baru);
        _mulai(true, baru, atas, false);
    }

    bool kembali()
    {
        _rapikan();
        if (_halaman.size() < 2)
            return false;
        _selesaikan();
        QWidget *atas = _halaman.takeLast();
        _lepas(atas);
        _mulai(false, atas, _atas(), true);
        return true;
    }

    // Back to the first page in one step.
    bool keAwal()
    {
        _rapikan();
        if (_halaman.size() < 2)
            return false;
        _selesaikan();
        QWidget *atas = _halaman.takeLast();
        _lepas(atas);
        while (_halaman.size() > 1) {
            QWidget *w = _halaman.takeLast();
            _lepas(w);
            w->hide();
            w->deleteLater();
        }
        _mulai(false, atas, _atas(), true);
        return true;
    }

    static int &durasiMajuMs()
    {
        static int d = 520;
        return d;
    }
    static int &durasiMundurMs()
    {
        static int d = 380;
        return d;
    }

protected:
    void resizeEvent(QResizeEvent *e) override
    {
        QWidget::resizeEvent(e);
        for (QObject *o : children())
            if (auto *w = qobject_cast<QWidget *>(o))
                w->setGeometry(rect());
    }

private:
    QWidget *_atas() const { return _halaman.isEmpty() ? nullptr : _halaman.back().data(); }

    void _rapikan()
    {
        _halaman.removeIf([](const QPointer<QWidget> &w) { return w.isNull(); });
    }

    void _pasang(QWidget *w)
    {
        if (!w)
            return;
        w->setParent(this);
        w->setGeometry(rect());
        RuteMotion::pasang(w, RuteMotion::Jenis::Halaman);
        w->show();
        w->raise();
        if (auto *k = qobject_cast<KontenShell *>(w))
            k->cariShell();
        for (KontenShell *k : w->findChildren<KontenShell *>())
            k->cariShell();
    }

    static void _lepas(QWidget *w)
    {
        if (!w)
            return;
        if (auto *k = qobject_cast<KontenShell *>(w))
            k->lepasShell();
        for (KontenShell *k : w->findChildren<KontenShell *>())
            k->lepasShell();
    }

    // maju: `utama` comes in over `lain`; otherwise `utama` leaves and uncovers `lain`.
    void _mulai(bool maju, QWidget *utama, QWidget *lain, bool buang)
    {
        _maju = maju;
        _utama = utama;
        _lain = lain;
        _buang = buang;
        if (_lain && _lain != _utama) {
            _lain->show();
            if (maju)
                _lain->stackUnder(_utama);
            else
                _utama->raise();
        }
        const int durasi = maju ? durasiMajuMs() : durasiMundurMs();
        if (durasi <= 0 || !isVisible()) {
            _bingkai(maju ? 1 : 0);
            _akhiri();
            return;
        }
        _anim.setDuration(durasi);
        _anim.setStartValue(maju ? 0.0 : 1.0);
        _anim.setEndValue(maju ? 1.0 : 0.0);
        _bingkai(maju ? 0 : 1);
        _anim.start();
    }

    void _bingkai(qreal v)
    {
        if (_utama && !_maju)
            if (RuteMotion *r = RuteMotion::dari(_utama))
                r->setPenutupan(1 - v);
        if (_lain)
            if (RuteMotion *r = RuteMotion::dari(_lain))
                r->setTutupan(v);
    }

    void _akhiri()
    {
        QWidget *utama = _utama;
        QWidget *lain = _lain;
        const bool maju = _maju;
        const bool buang = _buang;
        _utama = nullptr;
        _lain = nullptr;
        _buang = false;
        if (maju) {
            if (lain && lain != utama) {
                lain->hide();
                if (buang)
                    lain->deleteLater();
            }
        } else if (utama) {
            utama->hide();
            utama->deleteLater();
        }
    }

    void _selesaikan()
    {
        if (_anim.state() != QAbstractAnimation::Running)
            return;
        _anim.stop();
        _bingkai(_maju ? 1 : 0);
        _akhiri();
    }

    QList<QPointer<QWidget>> _halaman;
    QVariantAnimation _anim;
    QPointer<QWidget> _utama;
    QPointer<QWidget> _lain;
    bool _maju = true;
    bool _buang = false;
};

// ---------------------------------------------------------------------------------------------
// ShellHost

ShellHost::ShellHost(UserSession session, QWidget *beranda, QWidget *parent, AppSettings *settings)
    : QWidget(parent)
    , _session(std::move(session))
    , _settings(settings)
{
    setObjectName(QStringLiteral("shellHost"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    shellSekarang() = this;

    _tumpukan = new TumpukanKonten(this, beranda);
    _rail = new Rail(this, this);
    _barAtas = new BarAtas(this, this);
    QPointer<ShellHost> hidup(this);
    std::function<void()> bukaLaci = [hidup] {
        if (hidup && hidup->_laci)
            hidup->_laci->buka();
    };
    _barPonsel = new BarPonsel(this, std::move(bukaLaci), this);
    _laci = new LaciNav(this, this);
    _laci->hide();

    // The company's role settings load in the background; menus follow every change of them.
    PengaturanPeranStore::muat(_session);
    _pantauPeran = PengaturanPeranStore::aktif.addNotifier([this] { segarkan(); });
    // A refused token ends the session only while a shell is open.
    OperasiSesiBerakhir operasi = [hidup](UserSession s) { return ShellHost::sesiBerakhir(hidup, std::move(s)); };
    aturPenanganSesiBerakhir(this, std::move(operasi));
    Kabar::mulai(_session);
    // The chat marks the open room read only while the window is in front.
    ChatStore::aturJendelaAktif(QGuiApplication::applicationState() == Qt::ApplicationActive);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [](Qt::ApplicationState keadaan) { ChatStore::aturJendelaAktif(keadaan == Qt::ApplicationActive); });

    // The rail's theme buttons follow the theme in use.
    connect(&Tema::aktif(), &Tema::berubah, this, [this] { segarkan(); });

    _muatJabatan();
    _sempit = Layar::sempit(this);
    _pasangChat();
    // The chat's pop-up notice, over the pages and the chat panel, below the task loader.
    if (const RegistriHal::BuatNotifChat &buatNotif = RegistriHal::notifChat())
        _notifChat = buatNotif(this);
    _tata();
    segarkan();
    _pasangPemuat();
}

// The chat panel over the pages and the bars' chat buttons, when a panel is registered.
void ShellHost::_pasangChat()
{
    const RegistriHal::BuatPanelChat &buat = RegistriHal::panelChat();
    if (!buat)
        return;
    QPointer<ShellHost> hidup(this);
    RegistriHal::BukaLampiranChat buka = [hidup](LampiranChat l) -> QCoro::Task<void> {
        if (!hidup)
            co_return;
        QCoro::Task<void> t = hidup->bukaLampiran(std::move(l));
        co_await std::move(t);
    };
    _panelChat = buat(this, _session, std::move(buka));
    TombolChat::pasang(this);
}

// The task loader over the whole application, with the window's drag strip and caption buttons
// on its top edge, so that the window can still be moved, minimised and closed under it.
void ShellHost::_pasangPemuat()
{
    auto *lapisan = new LapisanPemuatTugas(this);
    // Above the chat panel when that opens, as above everything else of the shell.
    lapisan->setProperty("diAtasPanelChat", true);
    auto *isi = new QWidget;
    isi->setAttribute(Qt::WA_TranslucentBackground);
    auto *h = new QHBoxLayout(isi);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    h->addStretch(1);
    h->addWidget(new WindowButtons(&Tok::teksSekunder, 52, true, isi), 0, Qt::AlignTop);
    auto *strip = new WindowDragArea(isi);
    strip->setObjectName(QStringLiteral("pemuatTugas.strip"));
    lapisan->setStripAtas(strip);
    _pemuat = lapisan;
}

ShellHost::~ShellHost()
{
    _ditutup = true;
    if (shellSekarang() == this)
        shellSekarang() = nullptr;
    _pantauPeran = QPropertyNotifier();
    hapusPenanganSesiBerakhir(this);
    // A shell that was already replaced by a newer one leaves that one's stream running.
    if (!shellSekarang()) {
        Kabar::berhenti();
        // The next user sees none of this one's rooms.
        ChatStore::reset();
    }
    delete _tumpukan;
    _tumpukan = nullptr;
}

void ShellHost::setSettings(AppSettings *settings)
{
    _settings = settings;
    segarkan();
}

ShellHost *ShellHost::sekarang()
{
    return shellSekarang();
}

ShellHost *ShellHost::dari(const QWidget *w)
{
    for (const QWidget *p = w; p; p = p->parentWidget())
        if (auto *s = qobject_cast<ShellHost *>(const_cast<QWidget *>(p)))
            return s->_ditutup ? nullptr : s;
    return nullptr;
}

bool ShellHost::diLuarBeranda()
{
    ShellHost *s = sekarang();
    if (!s || !s->isVisible())
        return false;
    return s->bingkai().size() > 1;
}

void ShellHost::_muatJabatan()
{
    muatJabatanUntuk(this, _session);
}

bool ShellHost::_adaNavigatorUtama() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&ShellHost::sesiHabis));
}

QList<QWidget *> ShellHost::halaman() const
{
    return _tumpukan ? _tumpukan->halaman() : QList<QWidget *>();
}

QWidget *ShellHost::beranda() const
{
    const QList<QWidget *> h = halaman();
    return h.isEmpty() ? nullptr : h.front();
}

QWidget *ShellHost::areaKonten() const
{
    return _tumpukan;
}

QList<KontenShell *> ShellHost::bingkai() const
{
    QList<KontenShell *> hasil;
    for (const QPointer<KontenShell> &k : _bingkai)
        if (k)
            hasil.append(k);
    return hasil;
}

KontenShell *ShellHost::bingkaiAtas() const
{
    for (auto it = _bingkai.crbegin(); it != _bingkai.crend(); ++it)
        if (*it)
            return *it;
    return nullptr;
}

std::optional<Hal> ShellHost::halamanSekarang() const
{
    if (KontenShell *k = bingkaiAtas())
        return k->hal();
    return std::nullopt;
}

KeadaanNav ShellHost::keadaan() const
{
    KeadaanNav k;
    k.session = _session;
    if (KontenShell *atas = bingkaiAtas()) {
        k.halaman = atas->hal();
        k.kembali = atas->kembali();
        k.tombolPanduan = static_cast<bool>(RegistriHal::panduan().mulai);
    }
    return k;
}

void ShellHost::daftarBingkai(KontenShell *k)
{
    if (!k || _ditutup)
        return;
    _bingkai.removeIf([](const QPointer<KontenShell> &p) { return p.isNull(); });
    if (!_bingkai.contains(k))
        _bingkai.append(k);
    segarkan();
}

void ShellHost::lepasBingkai(KontenShell *k)
{
    _bingkai.removeIf([k](const QPointer<KontenShell> &p) { return p.isNull() || p == k; });
    if (!_ditutup)
        segarkan();
}

void ShellHost::segarkan()
{
    if (_dijadwalkan || _ditutup)
        return;
    _dijadwalkan = true;
    QTimer::singleShot(0, this, [this] { _bangun(); });
}

void ShellHost::_bangun()
{
    _dijadwalkan = false;
    if (_ditutup)
        return;
    ++_jumlahBangun;
    const KeadaanNav k = keadaan();
    _rail->segarkan(k);
    _barAtas->segarkan(k);
    _barPonsel->segarkan(k);
    _laci->segarkan(k);

    KontenShell *atas = bingkaiAtas();
    if (atas && atas != _panduanTerakhir) {
        _panduanTerakhir = atas;
        if (const auto &otomatis = RegistriHal::panduan().otomatis)
            otomatis(atas, atas->idPanduan(), _session);
    }
    Q_EMIT dibangun();
}

void ShellHost::_tata()
{
    const QRect r = rect();
    if (_sempit) {
        _barAtas->hide();
        _rail->hide();
        _barPonsel->setGeometry(0, 0, r.width(), BarPonsel::kTinggi);
        _barPonsel->show();
        _tumpukan->setGeometry(0, BarPonsel::kTinggi, r.width(), std::max(0, r.height() - BarPonsel::kTinggi));
        _laci->setGeometry(r);
    } else {
        _barPonsel->hide();
        _laci->tutup();
        _barAtas->setGeometry(0, 0, r.width(), BarAtas::kTinggi);
        _barAtas->show();
        _rail->setGeometry(0, BarAtas::kTinggi, Rail::kLebar, std::max(0, r.height() - BarAtas::kTinggi));
        _rail->show();
        _tumpukan->setGeometry(Rail::kLebar, BarAtas::kTinggi, std::max(0, r.width() - Rail::kLebar),
                               std::max(0, r.height() - BarAtas::kTinggi));
    }
    _laci->raise();
    // The chat panel covers the pages from 70 px below the top (the whole window when narrow);
    // it places its own card inside.
    if (_panelChat) {
        const int atas = _sempit ? 0 : kAtasPanelChat;
        _panelChat->setGeometry(0, atas, r.width(), std::max(0, r.height() - atas));
        _panelChat->raise();
    }
    // Above the panel: the chat's notice card (when one is registered), then the task loader.
    if (_notifChat)
        _notifChat->raise();
    if (_pemuat)
        _pemuat->raise();
}

void ShellHost::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    const bool sempitBaru = Layar::sempit(this);
    const bool berubah = sempitBaru != _sempit;
    _sempit = sempitBaru;
    _tata();
    if (berubah)
        segarkan();
}

void ShellHost::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Tok::aktif().latarHalaman);
}

void ShellHost::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Back && tanganiKembali()) {
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

void ShellHost::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::BackButton && tanganiKembali()) {
        e->accept();
        return;
    }
    QWidget::mousePressEvent(e);
}

bool ShellHost::tanganiKembali()
{
    // An open chat panel closes first, and nothing else happens.
    if (_panelChat && ChatStore::terbuka.value()) {
        ChatStore::terbuka = false;
        return true;
    }
    if (halaman().size() < 2)
        return false;
    kembaliDijaga(this);
    return true;
}

bool ShellHost::kembali()
{
    return _tumpukan && _tumpukan->kembali();
}

void ShellHost::dorong(QWidget *halaman)
{
    if (!_tumpukan || _ditutup || !halaman) {
        delete halaman;
        return;
    }
    _tumpukan->dorong(halaman);
}

QCoro::Task<bool> ShellHost::boleh()
{
    KontenShell *atas = bingkaiAtas();
    if (!atas || !atas->bolehPindah())
        co_return true;
    const KontenShell::BolehPindah tanya = atas->bolehPindah();
    const bool jawab = co_await tanya();
    co_return jawab;
}

QCoro::Task<void> ShellHost::ke(QPointer<QWidget> asal, Hal hal)
{
    QPointer<ShellHost> hidup(this);
    const bool adaAsal = !asal.isNull();
    if (_ditutup || !_tumpukan)
        co_return;
    const bool ok = co_await boleh();
    if (!ok || !hidup || hidup->_ditutup || !hidup->_tumpukan)
        co_return;
    if (hal == Hal::beranda) {
        _tumpukan->keAwal();
        co_return;
    }
    if (hal == Hal::penjualan) {
        if (adaAsal && !asal)
            co_return;
        co_await inputPenjualan(asal, true);
        co_return;
    }
    KonteksHal konteks{_session, hal, ProyekPilihan::baca(_session.company, _session.username)};
    QWidget *w = RegistriHal::buat(konteks);
    if (!w)
        co_return;
    _tumpukan->gantiAtas(w);
}

QCoro::Task<void> ShellHost::inputPenjualan(QPointer<QWidget> asal, bool sudahBoleh)
{
    QPointer<ShellHost> hidup(this);
    if (_ditutup || !_tumpukan || !RegistriHal::ada(Hal::penjualan))
        co_return;
    if (!sudahBoleh) {
        const bool ok = co_await boleh();
        if (!ok || !hidup || hidup->_ditutup || !hidup->_tumpukan)
            co_return;
    }
    KonteksHal konteks{_session, Hal::penjualan, ProyekPilihan::baca(_session.company, _session.username)};
    QWidget *w = nullptr;
    if (const RegistriHal::BukaPenjualan buka = RegistriHal::inputPenjualan()) {
        QCoro::Task<QWidget *> t = buka(asal ? asal.data() : this, konteks);
        w = co_await std::move(t);
        if (!hidup || hidup->_ditutup || !hidup->_tumpukan) {
            delete w;
            co_return;
        }
    } else {
        w = RegistriHal::buat(konteks);
    }
    if (!w)
        co_return;
    _tumpukan->gantiAtas(w);
}

QCoro::Task<void> ShellHost::bukaLampiran(LampiranChat lampiran)
{
    if (lampiran.jenis != u"booking" || lampiran.id.isEmpty())
        co_return;
    QPointer<ShellHost> hidup(this);
    if (_ditutup || !_tumpukan || !RegistriHal::ada(Hal::booking))
        co_return;
    QCoro::Task<bool> tanya = boleh();
    const bool ok = co_await std::move(tanya);
    if (!ok || !hidup || hidup->_ditutup || !hidup->_tumpukan)
        co_return;
    ChatStore::terbuka = false;
    KonteksHal konteks{_session, Hal::booking, std::nullopt, lampiran.id};
    if (!lampiran.proyek.isEmpty())
        konteks.proyek = lampiran.proyek;
    QWidget *w = RegistriHal::buat(konteks);
    if (!w)
        co_return;
    _tumpukan->gantiAtas(w);
}

QCoro::Task<void> ShellHost::profil(QPointer<QWidget> asal)
{
    const QString versi = shell::teksVersi();
    QWidget *konteks = asal ? asal.data() : this;
    co_await DialogProfil::tampil(konteks, _session, versi);
}

QCoro::Task<void> ShellHost::keluarAkun(QPointer<QWidget> asal)
{
    QPointer<ShellHost> hidup(this);
    std::function<QCoro::Task<bool>()> boleh = [hidup] { return bolehDari(hidup); };
    QPointer<QWidget> posisi = asal ? asal : QPointer<QWidget>(this);
    co_await shell::keluarAkun(posisi, _session, std::move(boleh));
}

void ShellHost::panduan()
{
    KontenShell *atas = bingkaiAtas();
    const auto &mulai = RegistriHal::panduan().mulai;
    if (atas && mulai)
        mulai(atas, atas->idPanduan());
}

void ShellHost::bukaPengaturan(QWidget *asal)
{
    if (const RegistriHal::BukaPengaturan buka = RegistriHal::pengaturan())
        buka(asal ? asal : this);
}

QCoro::Task<void> ShellHost::sesiBerakhir(QPointer<ShellHost> shell, UserSession session)
{
    // Checked and remembered before anything is awaited: of many refusals at once only the
    // first one for a token goes on. Without a root to return to, the token is not remembered.
    if (!shell || shell->_ditutup || !shell->_adaNavigatorUtama())
        co_return;
    if (!tokenBaruBerakhir(session.token))
        co_return;
    LogAktivitas::catat(session, QStringLiteral("logout"), QStringLiteral("Sesi berakhir (token ditolak server)"));
    Kabar::berhenti();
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
    if (!shell)
        co_return;
    // From the event loop: the root replaces (and deletes) the shell in its handler, and this may
    // run inside the answer check of a request of one of the shell's own pages.
    QMetaObject::invokeMethod(
        shell.data(),
        [shell] {
            if (shell)
                Q_EMIT shell->sesiHabis(shell::pesanSesiBerakhir);
        },
        Qt::QueuedConnection);
}

} // namespace lotwise
