/*
 * Runs the compression of one file inside a modal dialog and gives the compressed file back to the
 * caller only if the user confirms it. A single widget goes from running to finished or failed,
 * and its content is rebuilt from the stored result or error at each change. The work starts with
 * the first show, reports progress through a guarded callback and reads a shared flag to learn of
 * a cancel. Closing with the value true is the only way to a result; any other close gives the
 * caller nothing.
 */
#include "screens/dialog_kompres.h"

#include "ikon.h"
#include "screens/berkas_konsumen.h"
#include "widgets/kartu.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace lotwise {

namespace {

// An indeterminate progress bar: a segment in aksen sweeping along an isian track.
class BatangPutar final : public QWidget {
public:
    explicit BatangPutar(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("kompres.batang"));
        setFixedHeight(6);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        _anim.setStartValue(0.0);
        _anim.setEndValue(1.0);
        _anim.setDuration(1400);
        // Minus one repeats the sweep without end; the hide event is what stops it.
        _anim.setLoopCount(-1);
        _anim.setEasingCurve(QEasingCurve::InOutCubic);
        connect(&_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            _t = v.toReal();
            update();
        });
    }

protected:
    // The animation runs only between show and hide, so a hidden bar causes no repaints.
    void showEvent(QShowEvent *) override { _anim.start(); }
    void hideEvent(QHideEvent *) override { _anim.stop(); }
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const QRectF r = rect();
        const qreal rad = r.height() / 2;
        p.setBrush(t.isian);
        p.drawRoundedRect(r, rad, rad);
        const qreal lebar = r.width() * 0.35;
        // The segment starts just outside the left edge and ends just outside the right one, so
        // the jump back to the start is not seen. At a width of 400 it is 140 long and x goes from
        // -140 to 400; at _t = 0.5 x is 130, exactly centred.
        const qreal x = -lebar + (r.width() + lebar) * _t;
        p.setClipRect(r);
        p.setBrush(t.aksen);
        p.drawRoundedRect(QRectF(x, 0, lebar, r.height()), rad, rad);
    }

private:
    qreal _t = 0;
    QVariantAnimation _anim;
};

} // namespace

// The parameters are taken by value because the coroutine suspends until the dialog has closed,
// when references to the caller's temporaries would no longer hold.
QCoro::Task<std::optional<HasilKompres>> DialogKompres::buka(QWidget *konteks, QByteArray bytes, QString nama,
                                                             QString mime, qint64 target, QString namaDokumen,
                                                             LayananRasterPdf *raster)
{
    // The result is handed over here, not through the dialog, which goes once its close has run.
    auto keluaran = std::make_shared<std::optional<HasilKompres>>();
    std::function<QWidget *(DialogMotion &)> bangun = [=](DialogMotion &d) -> QWidget * {
        auto *dlg = new DialogKompres(d, bytes, nama, mime, target, namaDokumen, raster);
        QPointer<DialogKompres> p(dlg);
        connect(&d, &DialogMotion::ditutup, dlg, [p, keluaran](const std::optional<QVariant> &v) {
            // Upload closes with true, the other buttons without a value. The result is also
            // required, so an early close leaves the output empty.
            if (p && v && v->toBool() && p->hasil())
                *keluaran = p->hasil();
        });
        return dlg;
    };
    QCoro::Task<std::optional<QVariant>> tugas = tampilDialog(konteks, std::move(bangun), false);
    co_await std::move(tugas);
    co_return *keluaran;
}

// _pdf reads the member _mime, since the parameter has been moved from. Members are initialised in
// the order of their declaration, so _mime must stay declared before _pdf.
DialogKompres::DialogKompres(DialogMotion &dialog, QByteArray bytes, QString nama, QString mime, qint64 target,
                             QString namaDokumen, LayananRasterPdf *raster)
    : Kartu(nullptr, GayaKartu{24, std::nullopt, Bayangan::tanpa()})
    , _dialog(&dialog)
    , _bytes(std::move(bytes))
    , _nama(std::move(nama))
    , _mime(std::move(mime))
    , _target(target)
    , _namaDokumen(std::move(namaDokumen))
    , _raster(raster)
    , _pdf(_mime == u"application/pdf")
{
    setObjectName(QStringLiteral("kompres.dialog"));
    setMaximumWidth(440);
    connect(&dialog, &DialogMotion::ditutup, this, [this] { _tertutup = true; });
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(26, 24, 26, 20);
    v->setSpacing(12);
    // The first build needs the layout made just above, because _bangun fetches it through
    // layout().
    _bangun();
}

// The state is derived from the result and the error instead of being stored, so it cannot
// disagree with them. With neither set the work counts as running.
DialogKompres::Keadaan DialogKompres::keadaan() const
{
    if (_hasil)
        return Keadaan::Selesai;
    if (_galat)
        return Keadaan::Gagal;
    return Keadaan::Berjalan;
}

QString DialogKompres::judul() const
{
    switch (keadaan()) {
    case Keadaan::Selesai:
        return QStringLiteral("Berkas siap diunggah");
    case Keadaan::Gagal:
        return QStringLiteral("Gagal mengompres");
    case Keadaan::Berjalan:
        break;
    }
    return QStringLiteral("Mengompres berkas");
}

QString DialogKompres::teksStatus() const
{
    if (!_pdf)
        return QStringLiteral("Memperkecil gambar…");
    if (!_halaman)
        return QStringLiteral("Membaca PDF…");
    if (_langkah == 0)
        return QStringLiteral("Halaman %1").arg(*_halaman);
    // _langkah counts from zero: step 0 on page 3 gives only "Halaman 3", step 1 gives "percobaan
    // ke-2".
    return QStringLiteral("Halaman %1 · percobaan ke-%2 (resolusi lebih rendah)").arg(*_halaman).arg(_langkah + 1);
}

// False as soon as the dialog begins to close, not just once it has closed, so late progress or
// results no longer change the content.
bool DialogKompres::_terbuka() const
{
    return !_tertutup && _dialog && !_dialog->menutup();
}

QSize DialogKompres::sizeHint() const
{
    int lebar = 440;
    if (_dialog)
        lebar = std::min(lebar, _dialog->width() - 20);
    // The lower bound wins over the dialog's width: a dialog 800 wide gives 440, one 400 wide
    // gives 380, and one 250 wide gives 260 rather than 230.
    lebar = std::max(lebar, 260);
    return {lebar, heightForWidth(lebar)};
}

int DialogKompres::heightForWidth(int w) const
{
    return layout()->hasHeightForWidth() ? layout()->heightForWidth(w) : layout()->sizeHint().height();
}

void DialogKompres::showEvent(QShowEvent *e)
{
    Kartu::showEvent(e);
    // A widget can be shown more than once; the flag keeps a later show from starting a second
    // compression.
    if (_dimulai)
        return;
    _dimulai = true;
    _mulai();
}

void DialogKompres::_kemajuan(int halaman, int langkah)
{
    if (!_terbuka())
        return;
    _halaman = halaman;
    _langkah = langkah;
    // Only the running view has a status label; _bangun clears the pointer for the others.
    if (_status)
        _status->setTeks(teksStatus());
}

QCoro::Task<void> DialogKompres::_mulai()
{
    // The dialog may be destroyed while the coroutine waits, so members are touched after the wait
    // only once this pointer has been checked.
    QPointer<DialogKompres> hidup(this);
    // The flag is shared, not reached through the dialog, so the compression can still read it
    // after the dialog has gone.
    const std::shared_ptr<bool> batal = _batal;
    std::function<bool()> dibatalkan = [batal] { return *batal; };
    std::function<void(int, int)> kemajuan = [hidup](int halaman, int langkah) {
        if (hidup)
            hidup->_kemajuan(halaman, langkah);
    };
    std::optional<HasilKompres> hasil;
    QString galat;
    try {
        QCoro::Task<HasilKompres> kerja =
            kompresBerkas(_bytes, std::move(dibatalkan), std::move(kemajuan), _mime, _nama, _target, _raster);
        hasil = co_await std::move(kerja);
    } catch (const KompresDibatalkan &) {
        // A cancel ends quietly: neither result nor error is set and the view is not rebuilt.
        co_return;
    } catch (const GagalKompres &e) {
        galat = e.message;
    } catch (const std::exception &e) {
        galat = QString::fromUtf8(e.what());
    }
    if (!hidup || !_terbuka())
        co_return;
    if (hasil)
        _hasil = std::move(hasil);
    else
        _galat = galat;
    _bangun();
}

QCoro::Task<void> DialogKompres::_lihat()
{
    if (!_hasil)
        co_return;
    // A copy, so that the bytes and names used by the preview do not depend on the dialog's member
    // during the wait.
    const HasilKompres hasil = *_hasil;
    const QString judul = _namaDokumen + QStringLiteral(" (hasil kompres)");
    if (hasil.mime != u"application/pdf") {
        lihatGambar(this, judul, hasil.bytes);
        co_return;
    }
    QCoro::Task<void> pratinjau = berkas_konsumen::bukaPdf(this, hasil.bytes, judul, hasil.nama);
    co_await std::move(pratinjau);
}

void DialogKompres::_bangun()
{
    QLayout *v = layout();
    // takeAt hands over the layout item but not its widget, so each is disposed of separately. The
    // widget is hidden at once because deleteLater acts only when control is back in the event
    // loop, and it would otherwise show together with the new content.
    while (QLayoutItem *item = v->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    // The old label goes with the old content; clearing the pointer keeps _kemajuan from writing
    // to it.
    _status = nullptr;
    auto *isi = new QWidget(this);
    auto *t = new QVBoxLayout(isi);
    t->setContentsMargins(0, 0, 0, 0);
    t->setSpacing(12);

    auto *judul = new TeksTema(this->judul(), GayaTeksTema::dengan(19, 600, &Tok::teks, 2), isi);
    judul->setObjectName(QStringLiteral("kompres.judul"));
    t->addWidget(judul);

    QPointer<DialogKompres> hidup(this);
    auto *tombol = new QHBoxLayout;
    tombol->setSpacing(10);
    tombol->addStretch(1);
    const auto tambahTombol = [&](const QString &label, const char *nama, GayaTombol st, std::function<void()> aksi) {
        auto *b = new Tombol(label, std::move(aksi), isi, st);
        b->setObjectName(QString::fromLatin1(nama));
        tombol->addWidget(b);
    };
    // Closes without a value, which buka reads as no result.
    const auto tutup = [hidup] {
        if (hidup && hidup->_dialog)
            hidup->_dialog->tutup();
    };

    switch (keadaan()) {
    case Keadaan::Berjalan: {
        auto *teks = new TeksTema(QStringLiteral("File %1 lebih besar dari batas upload, sedang dikompres sampai di "
                                                 "bawah %2…")
                                      .arg(ukuranFile(_bytes.size()), ukuranFile(_target)),
                                  GayaTeksTema::dengan(13.5, 400, &Tok::teksSekunder, 0), isi);
        teks->setObjectName(QStringLiteral("kompres.teks"));
        t->addWidget(teks);
        t->addWidget(new BatangPutar(isi));
        _status = new TeksTema(teksStatus(), GayaTeksTema::dengan(12, 400, &Tok::teksRedup, 1), isi);
        _status->setObjectName(QStringLiteral("kompres.status"));
        t->addWidget(_status);
        tambahTombol(QStringLiteral("Batal"), "kompres.batal", GayaTombol::garis(), [hidup] {
            if (!hidup)
                return;
            *hidup->_batal = true;
            if (hidup->_dialog)
                hidup->_dialog->tutup();
        });
        break;
    }
    case Keadaan::Gagal: {
        auto *teks = new TeksTema(*_galat, GayaTeksTema::dengan(13.5, 500, &Tok::bahaya, 0), isi);
        teks->setObjectName(QStringLiteral("kompres.galat"));
        t->addWidget(teks);
        tambahTombol(QStringLiteral("Tutup"), "kompres.tutup", GayaTombol::bawaan(), tutup);
        break;
    }
    case Keadaan::Selesai: {
        const HasilKompres &h = *_hasil;
        auto *baris = new QHBoxLayout;
        baris->setSpacing(8);
        auto *cek = new IkonLabel(QStringLiteral("check_circle"), 22, &Tok::sukses, isi);
        cek->setObjectName(QStringLiteral("kompres.cek"));
        baris->addWidget(cek, 0, Qt::AlignVCenter);
        // The two sizes are filled in by one call and the saving by the next; the last percent
        // sign is plain text, so a saving of 62 reads "hemat 62%".
        auto *ringkas = new TeksTema(QStringLiteral("%1 → %2  (hemat %3%)")
                                         .arg(ukuranFile(_bytes.size()), ukuranFile(h.bytes.size()))
                                         .arg(h.hemat()),
                                     GayaTeksTema::dengan(14.5, 700, &Tok::teks, 0), isi);
        ringkas->setObjectName(QStringLiteral("kompres.ringkas"));
        baris->addWidget(ringkas, 1);
        t->addLayout(baris);
        QStringList info{h.nama};
        if (h.mime == u"application/pdf")
            info.append(QStringLiteral("%1 halaman").arg(h.halaman));
        auto *nama =
            new TeksTema(info.join(QStringLiteral("  ·  ")), GayaTeksTema::dengan(13, 400, &Tok::teksSekunder, 1), isi);
        nama->setObjectName(QStringLiteral("kompres.nama"));
        t->addWidget(nama);
        auto *cekDulu = new TeksTema(QStringLiteral("Cek dulu hasilnya masih terbaca sebelum diunggah."),
                                     GayaTeksTema::dengan(12, 400, &Tok::teksRedup, 0), isi);
        cekDulu->setObjectName(QStringLiteral("kompres.cekDulu"));
        t->addWidget(cekDulu);
        tambahTombol(QStringLiteral("Batal"), "kompres.batal", GayaTombol::teksSaja(), tutup);
        tambahTombol(QStringLiteral("Lihat Hasil"), "kompres.lihat", GayaTombol::garis(), [hidup] {
            if (hidup)
                hidup->_lihat();
        });
        tambahTombol(QStringLiteral("Upload"), "kompres.upload", GayaTombol::bawaan(), [hidup] {
            // The value true is what the handler in buka checks before it copies the result out.
            if (hidup && hidup->_dialog)
                hidup->_dialog->tutup(QVariant(true));
        });
        break;
    }
    }
    t->addSpacing(4);
    t->addLayout(tombol);
    v->addWidget(isi);
    // After compression the dialog is already on screen, and a child added to a visible parent is
    // not shown just by being created.
    isi->show();
    // The new content may need another height, so the cached size hint must be dropped.
    updateGeometry();
    berkas_konsumen::tataUlang(this);
}

} // namespace lotwise
