#include "shell/tombol_pembaruan.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <cmath>

#include "services/kabar.h"
#include "shell/shell.h"
#include "shell/shell_nav.h"
#include "theme.h"
#include "widgets/bilah_progres.h"
#include "widgets/motion.h"

namespace lotwise {

namespace {

constexpr int kTinggiPil = 36;

// The download's bar: 6 px, the fraction jumping to each report; before the first report (at
// 0) a segment runs across it.
GayaBilahProgres gayaBilah()
{
    GayaBilahProgres g;
    g.tinggi = 6;
    g.jalur = &Tok::isianKuat;
    g.durasiMs = 0;
    return g;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TombolPembaruan

TombolPembaruan::TombolPembaruan(QWidget *parent)
    : KontrolKlik(parent)
{
    setObjectName(QStringLiteral("tombolPembaruan"));
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    _anim.setDuration(300);
    _anim.setEasingCurve(motion::kurva());
    connect(&_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { _setNilai(v.toReal()); });
    connect(&_anim, &QVariantAnimation::finished, this, [this] {
        if (!_info)
            _setNilai(0);
    });
    _pantau = Kabar::pembaruan.addNotifier([this] { _ikuti(); });
    _info = Kabar::pembaruan.value();
    if (_info)
        _label = _info->label();
    _setNilai(_info ? 1 : 0);
    if (_info)
        setToolTip(QStringLiteral("Versi ") + _label + QStringLiteral(" sudah tersedia"));
}

void TombolPembaruan::pasang(ShellHost *shell)
{
    if (!shell)
        return;
    QList<QWidget *> tempat;
    if (shell->barAtas())
        tempat.append(shell->barAtas()->tempatPembaruan());
    if (shell->barPonsel())
        tempat.append(shell->barPonsel()->tempatPembaruan());
    for (QWidget *w : tempat) {
        if (!w || !w->layout() || w->findChild<TombolPembaruan *>())
            continue;
        w->layout()->addWidget(new TombolPembaruan(w));
    }
}

void TombolPembaruan::_ikuti()
{
    const std::optional<InfoUpdate> baru = Kabar::pembaruan.value();
    _info = baru;
    if (baru) {
        _label = baru->label();
        setToolTip(QStringLiteral("Versi ") + _label + QStringLiteral(" sudah tersedia"));
    } else {
        setToolTip({});
    }
    const qreal tujuan = baru ? 1 : 0;
    _anim.stop();
    if (!isVisibleTo(window()) && !(baru && parentWidget() && !parentWidget()->isVisibleTo(window()))) {
        _setNilai(tujuan);
        return;
    }
    if (baru && _nilai == 0)
        _setNilai(0.0001); // shows the place before it grows
    _anim.setStartValue(_nilai);
    _anim.setEndValue(tujuan);
    _anim.start();
    update();
}

void TombolPembaruan::_setNilai(qreal v)
{
    _nilai = v;
    const bool tampil = v > 0;
    // The place in the bar takes no room while there is nothing to show.
    if (QWidget *tempat = parentWidget(); tempat && tempat->objectName() == u"tempatPembaruan")
        tempat->setVisible(tampil);
    setVisible(tampil);
    updateGeometry();
    update();
}

qreal TombolPembaruan::_lebarPenuh() const
{
    const QFontMetricsF fm(Tema::aktif().fontPx(13.5, 600));
    return 14 + 18 + 6 + fm.horizontalAdvance(QStringLiteral("Perbarui")) + 16;
}

QSize TombolPembaruan::sizeHint() const
{
    return {int(std::ceil(_lebarPenuh() * _nilai)), kTinggiPil};
}

void TombolPembaruan::klik()
{
    if (!_info)
        return;
    QCoro::Task<void> t = bukaDialogPembaruan(this, *_info);
    Q_UNUSED(t);
}

void TombolPembaruan::paintEvent(QPaintEvent *)
{
    if (_nilai <= 0)
        return;
    const Tok &t = Tok::aktif();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(rect());
    p.setClipRect(r);
    p.setPen(Qt::NoPen);
    QColor latar = t.aksen;
    if (tekan())
        latar = campur(latar, Qt::black, 0.12);
    else if (hover())
        latar = campur(latar, Qt::white, 0.1);
    p.setBrush(latar);
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    const QFont f = Tema::aktif().fontPx(13.5, 600);
    lukisIkonMaterial(p, QRectF(14, (r.height() - 18) / 2, 18, 18), QStringLiteral("download"), t.diAtasAksen, 18);
    p.setFont(f);
    p.setPen(t.diAtasAksen);
    p.drawText(QRectF(14 + 18 + 6, 0, _lebarPenuh(), r.height()), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Perbarui"));
}

// ---------------------------------------------------------------------------------------------
// DialogPembaruan

DialogPembaruan::DialogPembaruan(InfoUpdate info, std::function<void()> tutup, QWidget *parent)
    : QWidget(parent)
    , _info(std::move(info))
    , _tutup(std::move(tutup))
{
    setObjectName(QStringLiteral("dialogPembaruan"));
    setAttribute(Qt::WA_TranslucentBackground);
    setMaximumWidth(420 + 2 * 24);
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);

    auto *tata = new QVBoxLayout(this);
    tata->setContentsMargins(24, 22, 24, 18);
    tata->setSpacing(12);
    tata->addWidget(new TeksTema(QStringLiteral("Versi ") + _info.label() + QStringLiteral(" tersedia"),
                                 GayaTeksTema::dengan(20, 700, &Tok::teks, 2), this));
    _catatan = new TeksTema(_info.catatan, GayaTeksTema::dengan(14, 400, &Tok::teks, 0), this);
    _catatan->setObjectName(QStringLiteral("pembaruan.catatan"));
    _catatan->setVisible(!_info.catatan.isEmpty());
    tata->addWidget(_catatan);
    tata->addWidget(
        new TeksTema(QStringLiteral("Aplikasi akan ditutup, dipasang versi baru, lalu dibuka lagi (±1 menit). "
                                    "Simpan dulu isian yang sedang dikerjakan."),
                     GayaTeksTema::dengan(13, 400, &Tok::teksSekunder, 0), this));
    _bilah = new BilahProgres(this, gayaBilah());
    _bilah->hide();
    tata->addWidget(_bilah);
    _status = new TeksTema({}, GayaTeksTema::dengan(12.5, 400, &Tok::teksRedup, 1), this);
    _status->setObjectName(QStringLiteral("pembaruan.status"));
    _status->hide();
    tata->addWidget(_status);
    _teksGalat = new TeksTema({}, GayaTeksTema::dengan(13, 500, &Tok::bahaya, 0), this);
    _teksGalat->setObjectName(QStringLiteral("pembaruan.galat"));
    _teksGalat->hide();
    tata->addWidget(_teksGalat);

    auto *aksi = new QHBoxLayout;
    aksi->setContentsMargins(0, 8, 0, 0);
    aksi->setSpacing(10);
    aksi->addStretch(1);
    _nanti = new Tombol(
        QStringLiteral("Nanti"),
        [this] {
            if (_tutup)
                _tutup();
        },
        this, GayaTombol::garis());
    _nanti->setObjectName(QStringLiteral("pembaruan.nanti"));
    aksi->addWidget(_nanti);
    QPointer<DialogPembaruan> hidup(this);
    _perbarui = new Tombol(
        QStringLiteral("Perbarui Sekarang"),
        [hidup] {
            if (hidup) {
                QCoro::Task<void> t = hidup->perbarui();
                Q_UNUSED(t);
            }
        },
        this);
    _perbarui->setObjectName(QStringLiteral("pembaruan.perbarui"));
    aksi->addWidget(_perbarui);
    tata->addLayout(aksi);
}

QString DialogPembaruan::teksStatus() const
{
    if (!_kemajuan)
        return {};
    if (*_kemajuan >= 1)
        return QStringLiteral("Memasang…");
    return QStringLiteral("Mengunduh… ") + QString::number(qRound(*_kemajuan * 100)) + u'%';
}

QString DialogPembaruan::teksGalat() const
{
    return _galat ? QStringLiteral("Pembaruan gagal: ") + *_galat : QString();
}

bool DialogPembaruan::adaCatatan() const
{
    return !_catatan->isHidden();
}

void DialogPembaruan::_setKemajuan(std::optional<double> f)
{
    _kemajuan = f;
    _segarkan();
}

void DialogPembaruan::_setGalat(std::optional<QString> teks)
{
    _galat = std::move(teks);
    _segarkan();
}

void DialogPembaruan::_segarkan()
{
    const bool jalan = _kemajuan.has_value();
    _bilah->setVisible(jalan);
    _bilah->setTakTentu(_kemajuan.value_or(0) <= 0);
    _bilah->setNilai(_kemajuan.value_or(0));
    _status->setVisible(jalan);
    _status->setTeks(teksStatus());
    _teksGalat->setVisible(_galat.has_value());
    _teksGalat->setTeks(teksGalat());
    _nanti->setEnabled(!jalan);
    _perbarui->setEnabled(!jalan);
    updateGeometry();
    if (auto *d = qobject_cast<DialogMotion *>(parentWidget()))
        QCoreApplication::postEvent(d, new QResizeEvent(d->size(), d->size()));
}

QCoro::Task<void> DialogPembaruan::perbarui()
{
    if (_kemajuan)
        co_return;
    QPointer<DialogPembaruan> hidup(this);
    _setGalat(std::nullopt);
    _setKemajuan(0.0);
    // Everything the run needs is copied: the dialog may go while it waits.
    const Updater updater = _updater;
    const InfoUpdate info = _info;
    const Pasang pasang = _pasang;
    std::function<void(double)> lapor = [hidup](double f) {
        if (hidup)
            hidup->_setKemajuan(std::clamp(f, 0.0, 1.0));
    };
    QString galat;
    try {
        QCoro::Task<QString> unduh = updater.unduh(info, std::move(lapor));
        const QString arsip = co_await std::move(unduh);
        if (hidup)
            hidup->_setKemajuan(1.0);
        if (pasang)
            pasang(updater, arsip);
        else
            updater.pasangDanMulaiUlang(arsip);
        co_return;
    } catch (const UpdateException &e) {
        galat = e.pesan;
    } catch (const std::exception &e) {
        galat = QString::fromUtf8(e.what());
    }
    if (!hidup)
        co_return;
    _setKemajuan(std::nullopt);
    _setGalat(galat);
}

QSize DialogPembaruan::sizeHint() const
{
    const int w = 420 + 2 * 24;
    return {w, heightForWidth(w)};
}

int DialogPembaruan::heightForWidth(int w) const
{
    return layout()->totalHeightForWidth(w);
}

void DialogPembaruan::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Tok::aktif().permukaan);
    p.drawRoundedRect(QRectF(rect()), 24, 24);
}

QCoro::Task<void> bukaDialogPembaruan(QWidget *konteks, InfoUpdate info)
{
    std::function<QWidget *(DialogMotion &)> bangun = [info](DialogMotion &d) -> QWidget * {
        QPointer<DialogMotion> dialog(&d);
        return new DialogPembaruan(info, [dialog] {
            if (dialog)
                dialog->tutup();
        });
    };
    QCoro::Task<std::optional<QVariant>> t = tampilDialog(konteks, std::move(bangun), false);
    co_await std::move(t);
}

} // namespace lotwise
