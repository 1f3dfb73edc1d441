/*
 * Hosts one page outside the shell: a draggable bar with a back link and caption buttons sits
 * above the page, over a plain page background. The hosted frame registers through daftarBingkai,
 * and the back link then runs that frame's action or, without one, closes the container. Closing
 * only sets a flag and emits ditutup; hiding or deleting the widget is left to the listener.
 */
#include "shell/wadah_konten.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "shell/halaman.h"
#include "shell/shell.h"
#include "shell/window_controls.h"
#include "theme.h"
#include "widgets/kontrol.h"

namespace lotwise {

WadahKonten::WadahKonten(QWidget *isi, const QString &labelKembali, QWidget *parent)
    : QWidget(parent)
    , _isi(isi)
{
    setObjectName(QStringLiteral("wadahKonten"));
    auto *tata = new QVBoxLayout(this);
    tata->setContentsMargins(0, 0, 0, 0);
    tata->setSpacing(0);

    auto *bar = new WindowDragArea(nullptr, this);
    bar->setObjectName(QStringLiteral("barWadah"));
    bar->setFixedHeight(kTinggiBar);
    auto *isiBar = new QWidget(bar);
    auto *tataBar = new QHBoxLayout(isiBar);
    tataBar->setContentsMargins(12, 0, 0, 0);
    tataBar->setSpacing(8);
    QPointer<WadahKonten> hidup(this);
    _tombolKembali = new Tombol(
        labelKembali,
        [hidup] {
            if (hidup)
                hidup->kembali();
        },
        isiBar, GayaTombol::teksSaja(), QStringLiteral("arrow_back"));
    _tombolKembali->setObjectName(QStringLiteral("tombolKembaliWadah"));
    tataBar->addWidget(_tombolKembali, 0, Qt::AlignVCenter);
    tataBar->addStretch(1);
    tataBar->addWidget(new WindowButtons(&Tok::teksSekunder, kTinggiBar, true, isiBar), 0, Qt::AlignTop);
    bar->setIsi(isiBar);
    tata->addWidget(bar);

    // The container takes the page over as its child; a null page leaves an empty area under the
    // bar.
    if (_isi) {
        _isi->setParent(this);
        tata->addWidget(_isi, 1);
    } else {
        tata->addStretch(1);
    }
}

WadahKonten::~WadahKonten()
{
    // The hosted page goes first, while this is still a container: its frame unregisters here.
    delete _isi.data();
}

KontenShell *WadahKonten::bingkai() const
{
    return _bingkai;
}

void WadahKonten::kembali()
{
    if (_tertutup)
        return;
    if (_bingkai && _bingkai->kembali()) {
        // Copied out first, because the action may close the page and destroy the frame it came
        // from.
        const std::function<void()> k = _bingkai->kembali();
        k();
        return;
    }
    tutup();
}

void WadahKonten::tutup()
{
    if (_tertutup)
        return;
    // Set before the signal, so a listener that calls tutup() or kembali() again changes nothing
    // and ditutup fires once.
    _tertutup = true;
    Q_EMIT ditutup();
}

WadahKonten *WadahKonten::dari(const QWidget *w)
{
    for (const QWidget *p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget()) {
        if (qobject_cast<const ShellHost *>(p))
            return nullptr;
        if (auto *c = qobject_cast<WadahKonten *>(const_cast<QWidget *>(p)))
            return c;
    }
    return nullptr;
}

void WadahKonten::daftarBingkai(KontenShell *bingkai)
{
    _bingkai = bingkai;
}

void WadahKonten::lepasBingkai(KontenShell *bingkai)
{
    // A late unregistration by an earlier frame must not drop the newer one that replaced it.
    if (_bingkai == bingkai)
        _bingkai = nullptr;
}

void WadahKonten::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), tok().latarHalaman);
}

} // namespace lotwise
