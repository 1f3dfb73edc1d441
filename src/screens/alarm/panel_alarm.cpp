/*
 * Builds the alarm panel's rows from the shared team-alarm status and today's progress, and slides
 * the panel to the height they need. A change in the watched properties is queued by _jadwalkan,
 * which on the next event loop turn replaces the box through _bangun and then fits the height
 * through _tata; the order matters, because the height is measured from the new box. Heights pass
 * through _setTinggi, animated or not, and the size hints report the value it stored. The row
 * buttons start the coroutines _lihat and _ringkasan, which can outlast the panel and so check a
 * QPointer after waiting, before they touch its data.
 */
#include "screens/alarm/panel_alarm.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QPropertyNotifier>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "screens/alarm/kit_alarm.h"
#include "screens/alarm/layar_laporan.h"
#include "services/alarm_latar.h"
#include "services/alarm_tim.h"
#include "services/tugas_hari_ini.h"
#include "utils/format.h"
#include "utils/jam.h"
#include "widgets/kontrol.h"
#include "widgets/snack.h"

namespace lotwise {

namespace {

constexpr int kDurasiTinggiMs = 300;

// A small rounded square holding the icon in the row's colour, on that colour at 14 %; both
// read from the theme when painted.
class LencanaIkon : public QWidget {
public:
    LencanaIkon(const QString &ikon, WarnaTema warna, QWidget *parent)
        : QWidget(parent)
        , _ikon(ikon)
        , _warna(warna)
    {
        setFixedSize(32, 32);
        setObjectName(QStringLiteral("lencana"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor c = _warna.warna();
        p.setPen(Qt::NoPen);
        p.setBrush(alfa(c, 0.14));
        p.drawRoundedRect(QRectF(rect()), 9, 9);
        lukisIkonMaterial(p, QRectF(rect()), _ikon, c, 18);
    }

private:
    QString _ikon;
    WarnaTema _warna;
};

// The panel's box: the theme's subtle fill, rounded.
class KotakPanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Tok::aktif().isian);
        p.drawRoundedRect(QRectF(rect()), 14, 14);
    }
};

// One row as plain data: _bangun fills a list of these first and buatBaris turns them into widgets
// afterwards, so the choice of texts stays apart from the layout.
struct Baris {
    QString nama; // objectName: "barisStaff", "barisPimpro", "barisAm", "barisRingkasan"
    QString ikon;
    QString label;
    WarnaTema warna = &Tok::teksRedup;
    QString teks;
    QString sub;
    std::function<void(QPointer<Tombol>)> aksi; // none: no "Lihat"
};

// Lays a row out as badge, text column and optional button. The widgets are children of the row
// and the row is a child of parent, so deleting the box frees them all. The text column has
// stretch 1 and takes the spare width.
QWidget *buatBaris(const Baris &b, QWidget *parent)
{
    auto *w = new QWidget(parent);
    w->setObjectName(b.nama);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(14, 12, 10, 12);
    h->setSpacing(12);
    h->addWidget(new LencanaIkon(b.ikon, b.warna, w), 0, Qt::AlignTop);

    auto *v = new QVBoxLayout;
    v->setSpacing(2);
    GayaTeksTema gLabel = GayaTeksTema::dengan(11, 700, b.warna);
    gLabel.jarak = 0.6;
    auto *label = new TeksTema(b.label.toUpper(), gLabel, w);
    label->setObjectName(QStringLiteral("label"));
    v->addWidget(label);
    GayaTeksTema gTeks = GayaTeksTema::dengan(14, 500, &Tok::teks, 0);
    gTeks.kataUtuh = true;
    auto *teks = new TeksTema(b.teks, gTeks, w);
    teks->setObjectName(QStringLiteral("teks"));
    v->addWidget(teks);
    // An empty sub adds no widget, so the row doesn't keep a blank line or its spacing.
    if (!b.sub.isEmpty()) {
        GayaTeksTema gSub = GayaTeksTema::dengan(12, 400, &Tok::teksRedup, 0);
        gSub.kataUtuh = true;
        auto *sub = new TeksTema(b.sub, gSub, w);
        sub->setObjectName(QStringLiteral("sub"));
        v->addWidget(sub);
    }
    h->addLayout(v, 1);

    if (b.aksi) {
        GayaTombol g = GayaTombol::teksSaja();
        g.tinggi = 32;
        g.ukuranTeks = 13;
        g.padding = 10;
        // The action gets its own button, so that it can show it busy.
        auto sendiri = std::make_shared<QPointer<Tombol>>();
        // Copied out of b, which is a reference to an entry in a list local to _bangun; the click
        // comes long after that list is gone.
        std::function<void(QPointer<Tombol>)> aksi = b.aksi;
        // The lambda is made before the button exists, so it captures a shared holder that is
        // filled just below. As the holder is a QPointer, it reads null once the button is deleted
        // and doesn't keep it alive.
        auto *lihat = new Tombol(
            QStringLiteral("Lihat"), [sendiri, aksi] { aksi(*sendiri); }, w, g);
        *sendiri = lihat;
        lihat->setObjectName(QStringLiteral("lihat"));
        h->addWidget(lihat, 0, Qt::AlignVCenter);
    }
    return w;
}

} // namespace

struct PanelAlarm::Data {
    UserSession session;
    QWidget *isi = nullptr; // the box, none while the panel is an empty strip
    // The height the panel has now, which during an animation lies between the old and the new
    // target.
    int tinggi = 0;
    QVariantAnimation anim;
    // True from the first change until the queued rebuild runs; further changes in between are
    // covered by that rebuild.
    bool dijadwalkan = false;
    // Kept here and not on the button, because a rebuild during the loading replaces the button
    // with a fresh one that isn't busy.
    bool memuatRingkasan = false;
    bool laporanTerbuka = false; // a report opened from here is up
    // A notifier unregisters when destroyed, so these three must live as long as the panel: their
    // callbacks capture this.
    QPropertyNotifier pantauProgres;
    QPropertyNotifier pantauStatus;
    QPropertyNotifier pantauLayar;
};

PanelAlarm::PanelAlarm(UserSession session, QWidget *parent)
    : QWidget(parent)
    , _d(std::make_unique<Data>())
{
    setObjectName(QStringLiteral("panelAlarm"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    _d->session = std::move(session);
    _d->anim.setDuration(kDurasiTinggiMs);
    _d->anim.setEasingCurve(kurvaShell());
    connect(&_d->anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { _setTinggi(v.toInt()); });

    _d->pantauProgres = TugasHariIni::progres.addNotifier([this] { _jadwalkan(); });
    _d->pantauStatus = AlarmTim::status.addNotifier([this] { _jadwalkan(); });
    _d->pantauLayar = AlarmLatar::layarPenuh.addNotifier([this] { _jadwalkan(); });
    // Registering a notifier doesn't call it, so the first build is done by hand, and its height
    // is set without animation.
    _bangun();
    _tata(false);
}

PanelAlarm::~PanelAlarm() = default;

QSize PanelAlarm::sizeHint() const
{
    return {_d->isi ? _d->isi->sizeHint().width() : 0, _d->tinggi};
}

QSize PanelAlarm::minimumSizeHint() const
{
    return {0, _d->tinggi};
}

// The height the content wants at the panel's present width: 0 without a box, otherwise
// heightForWidth because the texts wrap, with the size hint as fallback when that gives a negative
// value.
int PanelAlarm::tinggiTujuan() const
{
    if (!_d->isi)
        return 0;
    const int lebar = qMax(width(), 1);
    const int h = _d->isi->hasHeightForWidth() ? _d->isi->heightForWidth(lebar) : -1;
    return h >= 0 ? h : _d->isi->sizeHint().height();
}

// Several changes in one turn of the event loop (a status and the progress it brings) give one
// rebuild, and a rebuild never deletes a row from inside that row's own click.
void PanelAlarm::_jadwalkan()
{
    if (_d->dijadwalkan)
        return;
    _d->dijadwalkan = true;
    QTimer::singleShot(0, this, [this] {
        _d->dijadwalkan = false;
        _bangun();
        _tata(true);
    });
}

void PanelAlarm::_bangun()
{
    if (_d->isi) {
        // Hidden at once but deleted later, so the old box doesn't show over the new one while its
        // deletion is pending. The pointer is cleared here because the early return below must
        // leave the panel without content, with target height 0.
        _d->isi->hide();
        _d->isi->deleteLater();
        _d->isi = nullptr;
    }
    const std::optional<StatusAlarmTim> status = AlarmTim::status.value();
    if (!status || !status->punyaApa())
        return;
    const StatusAlarmTim &s = *status;
    const KonfigAlarm &k = s.konfigurasi;
    // Read once, so that the rows agree on the date even if midnight passes during the build.
    const QDateTime sekarang = jam::sekarang();
    const QDate hariIni = sekarang.date();
    QList<Baris> daftar;

    if (s.punya(LevelAlarm::staff)) {
        Baris b;
        b.nama = QStringLiteral("barisStaff");
        b.ikon = QStringLiteral("alarm");
        const QString alasan = s.tidakAda();
        const bool beres = TugasHariIni::beres();
        // The order decides the label: a reached target wins over a reason for no work, which wins
        // over the summary day, then the working day. With a reason set on a working day the label
        // is "Tidak ada pekerjaan", but once the target is reached it is "Target tercapai".
        if (beres) {
            b.label = QStringLiteral("Target tercapai");
            b.warna = &Tok::sukses;
        } else if (!alasan.isEmpty()) {
            b.label = QStringLiteral("Tidak ada pekerjaan");
            b.warna = &Tok::teksRedup;
        } else if (k.hariRingkasan(hariIni)) {
            b.label = QStringLiteral("Hari ringkasan");
            b.warna = &Tok::sukses;
        } else if (k.hariKerja(hariIni)) {
            const bool aktif = s.jendelaStaff(sekarang);
            b.label = aktif ? QStringLiteral("Alarm aktif") : QStringLiteral("Belum tercapai");
            b.warna = aktif ? WarnaTema(&Tok::bahaya) : WarnaTema(&Tok::peringatan);
        } else {
            b.label = QStringLiteral("Libur");
            b.warna = &Tok::teksRedup;
        }
        // Follows the same precedence as the label: the reason is shown only while the target
        // isn't reached, otherwise the progress message.
        b.teks = !alasan.isEmpty() && !beres ? QStringLiteral("Tidak ada pekerjaan: ") + alasan : TugasHariIni::pesan();
        if (k.hariRingkasan(hariIni))
            b.sub = QStringLiteral("Tanpa alarm hari ini · ringkasan minggu tampil pukul ") + k.jamRingkasan;
        else
            b.sub =
                QStringLiteral("Alarm ") + k.mulai + QStringLiteral("–") + k.selesai + QStringLiteral("  ·  ") +
                (s.tundaHabis() ? QStringLiteral("tunda habis · laporan ke Pimpro")
                                : QStringLiteral("sisa tunda ") + QString::number(s.sisaTunda()) + QStringLiteral("×"));
        daftar << b;
    }

    for (const LevelAlarm level : {LevelAlarm::pimpro, LevelAlarm::am}) {
        if (!s.punya(level))
            continue;
        const bool am = level == LevelAlarm::am;
        const QList<LaporanStaff> &laporan = am ? s.laporanAm : s.laporanPimpro;
        Baris b;
        b.nama = am ? QStringLiteral("barisAm") : QStringLiteral("barisPimpro");
        b.ikon = am ? TemaAlarm::laporanAm().ikon : TemaAlarm::laporanPimpro().ikon;
        b.label = QStringLiteral("Laporan ") + level_alarm::label(level);
        if (laporan.isEmpty()) {
            b.warna = &Tok::sukses;
            b.teks = am ? QStringLiteral("Belum ada laporan (dikirim pukul ") + k.batasAm + QStringLiteral(").")
                        : QStringLiteral("Semua staff aman.");
        } else {
            b.warna = am ? WarnaTema(&Tok::peringatan) : WarnaTema(&Tok::aksen);
            b.teks = QString::number(laporan.size()) + QStringLiteral(" staff perlu ditindaklanjuti.");
            QStringList nama;
            // At most three names: with five reports the text says 5 and the line below names the
            // first three.
            for (qsizetype i = 0; i < laporan.size() && i < 3; ++i)
                nama << judulKapital(laporan[i].nama);
            b.sub = nama.join(QStringLiteral(", "));
            // The button's action may only hold the panel weakly. Dropping the returned task
            // doesn't cancel the coroutine, which goes on by itself.
            QPointer<PanelAlarm> hidup(this);
            b.aksi = [hidup, level](QPointer<Tombol>) {
                if (hidup)
                    QCoro::Task<void> t = hidup->_lihat(level); // not awaited
            };
        }
        daftar << b;
    }

    {
        // Added for everyone who got past the check at the top, so the list has at least one row
        // here.
        Baris b;
        b.nama = QStringLiteral("barisRingkasan");
        b.ikon = TemaAlarm::ringkasan().ikon;
        b.label = QStringLiteral("Ringkasan minggu ini");
        b.warna = &Tok::sukses;
        b.teks = k.hariRingkasan(hariIni) ? QStringLiteral("Rangkuman pekerjaan minggu ini sudah siap.")
                                          : QStringLiteral("Rangkuman sejak Senin.");
        QPointer<PanelAlarm> hidup(this);
        b.aksi = [hidup](QPointer<Tombol> tombol) {
            if (hidup)
                QCoro::Task<void> t = hidup->_ringkasan(tombol); // not awaited
        };
        daftar << b;
    }

    auto *kotak = new KotakPanel(this);
    kotak->setObjectName(QStringLiteral("kotakAlarm"));
    auto *v = new QVBoxLayout(kotak);
    v->setContentsMargins(0, 2, 0, 2);
    v->setSpacing(0);
    for (qsizetype i = 0; i < daftar.size(); ++i) {
        // A line goes between rows, not above the first: three rows give two lines.
        if (i > 0)
            v->addWidget(new GarisTipis(kotak, 14));
        v->addWidget(buatBaris(daftar[i], kotak));
    }
    _d->isi = kotak;
    // A child created after its parent became visible stays hidden until it is shown explicitly.
    kotak->show();
}

// Brings the panel to the height of its content, sliding if animasi is set and the panel is
// visible, otherwise in one step.
void PanelAlarm::_tata(bool animasi)
{
    const int tujuan = tinggiTujuan();
    // The box gets its full target height straight away; the panel clips it, so the slide uncovers
    // finished content instead of laying it out again at every step.
    if (_d->isi)
        _d->isi->setGeometry(0, 0, width(), tujuan);
    if (!animasi || !isVisible()) {
        _d->anim.stop();
        _setTinggi(tujuan);
        return;
    }
    // Already sliding to this height: a restart would begin the 300 ms anew with every rebuild.
    if (_d->anim.state() == QAbstractAnimation::Running && _d->anim.endValue().toInt() == tujuan)
        return;
    _d->anim.stop();
    if (tujuan == _d->tinggi)
        return;
    // Starts from the height reached so far. If a slide from 0 to 120 is at 70 when the target
    // becomes 60, the new one runs from 70 to 60 without a jump.
    _d->anim.setStartValue(_d->tinggi);
    _d->anim.setEndValue(tujuan);
    _d->anim.start();
}

void PanelAlarm::_setTinggi(int h)
{
    // Stored before setFixedHeight, so that a layout pass it triggers reads the new value from the
    // size hints.
    _d->tinggi = h;
    setFixedHeight(h);
    updateGeometry();
}

void PanelAlarm::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // Height changes come from _setTinggi itself, once per animation step, and need no new
    // measuring; only the width alters how the texts wrap.
    if (e->size().width() == e->oldSize().width())
        return;
    // A new width: the content's height follows at once.
    const int tujuan = tinggiTujuan();
    if (_d->isi)
        _d->isi->setGeometry(0, 0, width(), tujuan);
    // A running slide just gets a new end and keeps its remaining time. Otherwise the height is
    // changed on the next event loop turn, not in the middle of the resize that is being handled.
    if (_d->anim.state() == QAbstractAnimation::Running)
        _d->anim.setEndValue(tujuan);
    else if (tujuan != _d->tinggi)
        QTimer::singleShot(0, this, [this] { _tata(false); });
}

// Opens the reports of one level and marks them read afterwards. The reports, session and keys are
// local copies in the coroutine, so they stay usable if the status changes or the panel goes away
// during the wait.
QCoro::Task<void> PanelAlarm::_lihat(LevelAlarm level)
{
    const std::optional<StatusAlarmTim> status = AlarmTim::status.value();
    if (!status)
        co_return;
    const QList<LaporanStaff> baris = level == LevelAlarm::am ? status->laporanAm : status->laporanPimpro;
    if (baris.isEmpty() || _d->laporanTerbuka)
        co_return;
    _d->laporanTerbuka = true;
    QPointer<PanelAlarm> hidup(this);
    const UserSession session = _d->session;
    // Taken from the rows handed to the window, so reports that arrive while it is open are not
    // marked read with them.
    QStringList kunci;
    for (const LaporanStaff &b : baris)
        kunci << b.kunci;
    auto *layar = new LayarLaporan(session, level, baris, status->konfigurasi);
    QCoro::Task<std::optional<HasilAlarm>> t = tampilLayarAlarm(this, layar, QStringLiteral("Laporan"));
    co_await std::move(t);
    // After the wait this may be gone, so _d is touched only behind the check.
    if (hidup)
        _d->laporanTerbuka = false;
    // Shown: its lines are read, whether or not the panel is still there. The answer (a new
    // status) rebuilds the panel through AlarmTim::status.
    QCoro::Task<AlarmTim::Hasil> baca = AlarmTim::baca(session, level, kunci); // not awaited
}

// Fetches the week's summary with the clicked button shown busy, then opens it. A second call
// during the fetch returns at once.
QCoro::Task<void> PanelAlarm::_ringkasan(QPointer<Tombol> tombol)
{
    if (_d->memuatRingkasan)
        co_return;
    _d->memuatRingkasan = true;
    if (tombol)
        tombol->setSibuk(true);
    QPointer<PanelAlarm> hidup(this);
    const UserSession session = _d->session;
    QCoro::Task<std::optional<RingkasanMinggu>> t = AlarmTim::ringkasan(session);
    std::optional<RingkasanMinggu> r = co_await std::move(t);
    // Checked apart from the panel, since a rebuild during the fetch may have deleted the button
    // while the panel lives on.
    if (tombol)
        tombol->setSibuk(false);
    if (!hidup)
        co_return;
    _d->memuatRingkasan = false;
    // No summary came back: the user gets a message for four seconds and can try again, as the
    // flag is already cleared.
    if (!r) {
        snack::tampil(this, QStringLiteral("Ringkasan minggu ini belum bisa dimuat."), snack::Jenis::galat, 4000);
        co_return;
    }
    auto *layar = new LayarRingkasan(session, std::move(*r));
    QCoro::Task<std::optional<HasilAlarm>> tampil = tampilLayarAlarm(this, layar);
    co_await std::move(tampil);
}

} // namespace lotwise
