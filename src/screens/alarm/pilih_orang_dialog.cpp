/*
 * Lets the user tick people in a dialog and returns the ticked list, or nothing when the dialog is
 * dismissed. `pilihOrang` makes one model that the dialog and the list share, so ticks live in the
 * model and the widgets hold none. The search text and the switch go into a small shared state;
 * each change filters the model again and gives the list the indexes to show. A click in the list
 * flips the tick in the model, repaints, and calls back so that the footer's count follows. The
 * answer is read from the model after the dialog has closed.
 */
#include "screens/alarm/pilih_orang_dialog.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>

#include "theme.h"
#include "utils/format.h"
#include "utils/platform.h"
#include "widgets/kerangka_dialog.h"
#include "widgets/kontrol.h"
#include "widgets/kotak_centang.h"
#include "widgets/kotak_field.h"
#include "widgets/motion.h"
#include "widgets/saklar.h"

namespace lotwise {

// ---- the list

DaftarCentangOrang::DaftarCentangOrang(std::shared_ptr<DaftarPilihOrang> model, std::function<void()> berubah,
                                       QWidget *parent)
    : QAbstractScrollArea(parent)
    , _model(std::move(model))
    , _berubah(std::move(berubah))
{
    setObjectName(QStringLiteral("pilihOrang.daftar"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    // Without tracking, Qt sends move events only while a button is held, and the hover highlight
    // would not follow the pointer.
    viewport()->setMouseTracking(true);
    setAttribute(Qt::WA_TranslucentBackground);
    // Room for two rows at least (108 px); one wheel or arrow step below is half a row (27 px).
    setMinimumHeight(kTinggiBaris * 2);
    verticalScrollBar()->setSingleStep(kTinggiBaris / 2);
}

// `tampil` holds indexes into the model's entries, in the order to show. Hover and press are row
// numbers of the old list, so both are dropped: a press begun before a filter change must not tick
// whoever now stands in that row.
void DaftarCentangOrang::setTampil(QList<int> tampil)
{
    _tampil = std::move(tampil);
    _hover = -1;
    _tekan = -1;
    verticalScrollBar()->setValue(0);
    _tataGulir();
    viewport()->update();
}

// Goes from row to entry through `_tampil`: with {4, 9} shown, row 1 is entry 9. The row is not
// checked here, so callers pass one that lies inside `_tampil`.
const DaftarPilihOrang::Entri &DaftarCentangOrang::entriDi(int baris) const
{
    return _model->entri()[_tampil[baris]];
}

// Flips the tick by the person's id, not by row, so it holds across filters. The list is not
// filtered again, and the row stays where it was clicked. The callback comes after the change
// because it reads the new count from the model.
void DaftarCentangOrang::klikBaris(int baris)
{
    if (baris < 0 || baris >= int(_tampil.size()))
        return;
    const QString id = entriDi(baris).orang.id;
    _model->setDipilih(id, !_model->dipilih(id));
    viewport()->update();
    if (_berubah)
        _berubah();
}

// The scroll range is the part of the content that does not fit: 10 rows make 540 px, so a
// viewport of 300 px scrolls from 0 to 240. Content shorter than the viewport gives 0. It depends
// on both the row count and the height, hence the calls from `setTampil` and `resizeEvent`.
void DaftarCentangOrang::_tataGulir()
{
    const int tinggi = int(_tampil.size()) * kTinggiBaris;
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setRange(0, std::max(0, tinggi - viewport()->height()));
}

void DaftarCentangOrang::resizeEvent(QResizeEvent *e)
{
    QAbstractScrollArea::resizeEvent(e);
    _tataGulir();
}

// Turns a viewport position into a row: y 30 with the list scrolled by 60 is 90 / 54 = row 1. A
// position below the last row gives -1.
int DaftarCentangOrang::_barisDi(int y) const
{
    const int b = (y + verticalScrollBar()->value()) / kTinggiBaris;
    return b >= 0 && b < int(_tampil.size()) ? b : -1;
}

void DaftarCentangOrang::paintEvent(QPaintEvent *e)
{
    QPainter p(viewport());
    p.setRenderHint(QPainter::Antialiasing);
    const Tok &t = Tema::aktif().tok();
    const int geser = verticalScrollBar()->value();
    // Just the rows touching the exposed area are painted. Scrolled by 100, an area from 0 to 299
    // covers rows 1 (100 / 54) to 7 (399 / 54). With nothing to show the last row is -1 and the
    // loop does not run.
    const int pertama = std::max(0, (e->rect().top() + geser) / kTinggiBaris);
    const int terakhir = std::min(int(_tampil.size()) - 1, (e->rect().bottom() + geser) / kTinggiBaris);
    const QFont fNama = Tema::aktif().fontPx(14, 500);
    const QFont fSub = Tema::aktif().fontPx(12, 400);
    const QFont fSubCocok = Tema::aktif().fontPx(12, 600);
    const int lebar = viewport()->width();
    for (int i = pertama; i <= terakhir; ++i) {
        const DaftarPilihOrang::Entri &en = entriDi(i);
        const QRectF r(0, i * kTinggiBaris - geser, lebar, kTinggiBaris);
        if (i == _hover || i == _tekan) {
            p.setPen(Qt::NoPen);
            p.setBrush(i == _tekan ? t.isianKuat : t.isian);
            p.drawRoundedRect(r.adjusted(2, 1, -2, -1), 10, 10);
        }
        // Read from the model at each paint, which is why a click needs no more than a repaint.
        const bool pilih = _model->dipilih(en.orang.id);
        lukisCentang(p, QRectF(r.left() + 10, r.center().y() - 10, 20, 20), pilih ? Qt::Checked : Qt::Unchecked,
                     pilih ? 1 : 0, GayaCentang::baris(), true, i == _hover);
        // Cached under the entry's index, not the row, so a name made once still fits after the
        // filter has moved it to another row.
        auto it = _nama.constFind(_tampil[i]);
        if (it == _nama.constEnd())
            it = _nama.insert(_tampil[i], judulKapital(en.orang.nama));
        // Past the tick box: 10 px margin, 20 px box, 14 px gap.
        const qreal kiri = r.left() + 44;
        const qreal lebarTeks = lebar - kiri - 10;
        p.setPen(t.teks);
        // Without a second line the name is centred in the full row height.
        if (en.sub.isEmpty()) {
            lukisTeksMuat(p, QRectF(kiri, r.top(), lebarTeks, r.height()), Qt::AlignLeft | Qt::AlignVCenter, *it,
                          fNama);
            continue;
        }
        lukisTeksMuat(p, QRectF(kiri, r.top() + 7, lebarTeks, 22), Qt::AlignLeft | Qt::AlignVCenter, *it, fNama);
        p.setPen(en.cocok ? t.aksenTeks : t.teksRedup);
        lukisTeksMuat(p, QRectF(kiri, r.top() + 28, lebarTeks, 18), Qt::AlignLeft | Qt::AlignVCenter, en.sub,
                      en.cocok ? fSubCocok : fSub);
    }
}

void DaftarCentangOrang::mouseMoveEvent(QMouseEvent *e)
{
    const int b = _barisDi(int(e->position().y()));
    // Repaints when the pointer enters another row, not on each pixel of movement.
    if (b != _hover) {
        _hover = b;
        viewport()->update();
    }
}

void DaftarCentangOrang::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton) {
        // The press only marks the row; the tick changes on release.
        _tekan = _barisDi(int(e->position().y()));
        viewport()->update();
    }
}

void DaftarCentangOrang::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton)
        return;
    const int b = _barisDi(int(e->position().y()));
    // `_tekan` is cleared before the click is handled, so the repaint no longer shows the row as
    // pressed. Press and release must hit the same row: pressing row 2 and letting go on row 3
    // ticks nothing.
    const int tekan = _tekan;
    _tekan = -1;
    if (b >= 0 && b == tekan)
        klikBaris(b);
    else
        viewport()->update();
}

void DaftarCentangOrang::leaveEvent(QEvent *e)
{
    QAbstractScrollArea::leaveEvent(e);
    _hover = -1;
    viewport()->update();
}

// ---- the dialog

namespace {

// The label is made without a parent; the layout it is added to has to take it.
TeksTema *teks(const QString &s, qreal ukuran, int bobot, WarnaTema warna, int baris = 1)
{
    return new TeksTema(s, GayaTeksTema::dengan(ukuran, bobot, warna, baris));
}

} // namespace

// `arg` is taken by value, so it lives in the coroutine and its lists can be moved into the model.
QCoro::Task<std::optional<QList<OrangAlarm>>> pilihOrang(QWidget *konteks, ArgPilihOrang arg)
{
    auto model = std::make_shared<DaftarPilihOrang>(
        DaftarPilihOrang::Masukan{std::move(arg.kandidat), std::move(arg.jabatan), std::move(arg.cocok),
                                  std::move(arg.terpilih), std::move(arg.tim)});
    const QString judul = arg.judul;
    // Captures the model as a shared pointer, because the builder is moved away below while this
    // coroutine still needs the model for the result.
    std::function<QWidget *(DialogMotion &)> bangun = [model, judul](DialogMotion &d) -> QWidget * {
        QPointer<DialogMotion> dp(&d);
        auto *k = new KerangkaDialog(judul, QString(), nullptr, dp, &d);
        k->setObjectName(QStringLiteral("pilihOrang"));
        k->setLebarMaks(520);
        k->setTinggiIkutJendela(360, 760);
        const bool sempit = Layar::sempit(&d);

        // The state of the dialog: the search and the switch.
        struct Keadaan {
            QString cari;
            bool semua = false;
        };
        // Shared, since the callbacks that read and write it go on living after the builder has
        // returned.
        auto keadaan = std::make_shared<Keadaan>();

        auto *isi = new QWidget;
        isi->setAttribute(Qt::WA_TranslucentBackground);
        auto *v = new QVBoxLayout(isi);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(10);

        // Made before the list because the list's callback writes to it; it is placed later, in
        // the footer.
        auto *jumlah = teks(QString(), 13, 500, &Tok::teksSekunder);
        jumlah->setObjectName(QStringLiteral("pilihOrang.jumlah"));
        QPointer<TeksTema> pj(jumlah);
        const auto hitung = [model, pj] {
            if (pj)
                pj->setTeks(QString::number(model->jumlahDipilih()) + QStringLiteral(" dipilih"));
        };
        auto *daftar = new DaftarCentangOrang(model, hitung);
        QPointer<DaftarCentangOrang> pd(daftar);
        const auto saring = [model, keadaan, pd] {
            if (pd)
                pd->setTampil(model->saring(keadaan->cari, keadaan->semua));
        };

        auto *cari = new KolomCari(
            QStringLiteral("pilihOrang.cari"), QStringLiteral("Cari nama atau jabatan"),
            [keadaan, saring](const QString &t) {
                // Trimmed, so a search of nothing but spaces counts as empty.
                keadaan->cari = t.trimmed();
                saring();
            },
            nullptr, GayaKolomCari::ringkas());
        v->addWidget(cari);

        // With no team known there is no switch, and `semua` stays false.
        if (model->tim()) {
            // The size of the team, not the number of rows shown: a search does not change it.
            const int n = int(model->tim()->size());
            auto *baris = new QWidget;
            baris->setAttribute(Qt::WA_TranslucentBackground);
            auto *h = new QHBoxLayout(baris);
            h->setContentsMargins(2, 0, 2, 0);
            h->setSpacing(12);
            auto *kol = new QVBoxLayout;
            kol->setSpacing(2);
            kol->addWidget(teks(QStringLiteral("Tampilkan semua karyawan"), 14, 500, &Tok::teks));
            auto *ket = teks(QString(), 12, 400, &Tok::teksRedup, 2);
            ket->setObjectName(QStringLiteral("pilihOrang.ketTim"));
            QPointer<TeksTema> pk(ket);
            const auto tulisKet = [keadaan, pk, n] {
                if (pk)
                    pk->setTeks(keadaan->semua ? QStringLiteral("Termasuk yang bukan tim proyek ini")
                                               : QStringLiteral("Hanya tim proyek ini (") + QString::number(n) +
                                                     QStringLiteral(" orang, dari User Proyek Kavera)"));
            };
            tulisKet();
            kol->addWidget(ket);
            h->addLayout(kol, 1);
            // The switch asks; the dialog's state answers and the list follows.
            auto ps = std::make_shared<QPointer<Saklar>>();
            // The callback has to refresh the very switch it is passed to, which does not exist
            // yet; `ps` is a shared box filled in right after construction.
            auto *saklar = new Saklar([keadaan] { return keadaan->semua; },
                                      [keadaan, saring, tulisKet, ps](bool nyala) {
                                          // Set first: the caption, the filter and the switch
                                          // itself all read the state.
                                          keadaan->semua = nyala;
                                          tulisKet();
                                          saring();
                                          if (*ps)
                                              (*ps)->segarkan();
                                      });
            saklar->setObjectName(QStringLiteral("pilihOrang.semua"));
            *ps = saklar;
            h->addWidget(saklar, 0, Qt::AlignVCenter);
            v->addWidget(baris);
        }
        v->addWidget(daftar, 1);
        k->setIsi(isi);

        auto *kaki = new QWidget;
        kaki->setAttribute(Qt::WA_TranslucentBackground);
        auto *hk = new QHBoxLayout(kaki);
        hk->setContentsMargins(0, 0, 0, 0);
        hk->setSpacing(10);
        hk->addWidget(jumlah);
        hk->addStretch(1);
        auto *batal = new Tombol(
            QStringLiteral("Batal"),
            [dp] {
                if (dp)
                    dp->tutup();
            },
            kaki, GayaTombol::teksSaja());
        batal->setObjectName(QStringLiteral("pilihOrang.batal"));
        auto *pakai = new Tombol(
            QStringLiteral("Pakai"),
            [dp] {
                // Just the presence of a value counts as "Pakai"; its content is not looked at.
                if (dp)
                    dp->tutup(QVariant(true));
            },
            kaki, GayaTombol::bawaan(), QStringLiteral("check"));
        pakai->setObjectName(QStringLiteral("pilihOrang.pakai"));
        hk->addWidget(batal);
        hk->addWidget(pakai);
        k->setKaki(kaki);

        // First fill, once all parts stand: the count of people already chosen, and the rows, as
        // the list starts empty.
        hitung();
        saring();
        // On a narrow layout the search field does not take the focus by itself.
        if (!sempit)
            cari->setFocus();
        return k;
    };
    QCoro::Task<std::optional<QVariant>> t = tampilDialog(konteks, std::move(bangun), true);
    // Waits here until the dialog is closed. Dismissing it drops the model with its ticks, so the
    // caller's own list stays as it was.
    const std::optional<QVariant> hasil = co_await std::move(t);
    if (!hasil)
        co_return std::nullopt;
    co_return model->hasil();
}

} // namespace lotwise
