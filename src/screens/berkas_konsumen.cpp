/*
 * Lets a user see and change the set of documents kept for one customer, in a dialog over the
 * window, with viewers for the stored files. bukaBerkasKonsumen() opens the dialog, its first show
 * starts two independent reads (the upload limit and the set), and _gambar() rebuilds the rows
 * from what is known so far. A row holds callbacks that lead to centang(), upload(), hapus() or
 * lihat(); the first three end in _jalankan(), which marks the document busy, saves, and reloads
 * on success. These are coroutines, so after a wait they check that the dialog still exists and is
 * open before touching it.
 */
#include "screens/berkas_konsumen.h"

#include "ikon.h"
#include "screens/dialog_kompres.h"
#include "services/kompres_berkas.h"
#include "shell/halaman.h"
#include "utils/format.h"
#include "utils/platform.h"
#include "widgets/form_parts.h"
#include "widgets/kartu.h"
#include "widgets/kontrol.h"
#include "widgets/lapisan_muat.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"
#include "widgets/pratinjau_pdf.h"
#include "widgets/snack.h"
#include "widgets/tanya_hapus.h"

#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImageReader>
#include <QMimeDatabase>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <QCoroSignal>

#include <algorithm>
#include <cmath>

namespace lotwise {

// The upload limit of one dialog, read once and shared by every upload; kept alive by the
// uploads that wait for it, so a dialog that closes meanwhile leaves nothing dangling.
class BatasUpload : public QObject {
    Q_OBJECT

public:
    // Empty until the read has ended. It is set before siap() goes out, so an upload that wakes up
    // can read it at once.
    std::optional<int> mb;

Q_SIGNALS:
    // Sent by _bacaBatas() once the limit is known. An upload waits for it only while mb is empty,
    // since a signal already sent would not come again.
    void siap();
};

namespace {

// Joins the parts of both the dialog's header line and a row's info line. Empty parts are removed
// before joining, so it never stands twice in a row.
const QString kPemisah = QStringLiteral("  ·  ");

// A one-pixel divider in the hairline colour.
class Garis final : public QWidget {
public:
    explicit Garis(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The colour is looked up at each paint, not kept, so the next repaint follows the active
        // theme.
        p.fillRect(rect(), Tok::aktif().garis);
    }
};

// A scroll area as tall as its content wants (the dialog bounds it).
class GulirIsi final : public QScrollArea {
public:
    // The content follows the width of the viewport and scrolls vertically only; a row that is too
    // wide is squeezed, not scrolled sideways.
    explicit GulirIsi(QWidget *parent)
        : QScrollArea(parent)
    {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        viewport()->setAutoFillBackground(false);
    }
    // QScrollArea caps its own size hint, which would make a long list scroll even where the
    // window has room. The content's full height is reported instead.
    QSize sizeHint() const override
    {
        if (!widget())
            return QScrollArea::sizeHint();
        const QSize s = widget()->sizeHint();
        return {s.width(), s.height()};
    }
    // Kept small so that the dialog's layout can shrink this area first and leave header and
    // footer whole.
    QSize minimumSizeHint() const override { return {120, 80}; }
};

// What a row can ask of the dialog; view and delete only when the document has a file.
struct AksiBaris {
    // Gets the new state of the tick after the user's click.
    std::function<void(bool)> centang;
    std::function<void()> upload;
    // An empty function means that the row shows no such button; the same holds for hapus.
    std::function<void()> lihat;
    std::function<void()> hapus;
};

// One document of the set: tick, name (with "Wajib"), the info line and the actions. It holds no
// state: the dialog builds it again whenever something changes.
class BarisBerkas final : public QWidget {
public:
    // While `sibuk` the tick is disabled and a spinner takes the place of the buttons, so the row
    // offers nothing that could start a second action on its document. `sempit` moves the actions
    // to a line of their own below the texts.
    BarisBerkas(const DokumenBerkas &dok, bool sibuk, bool sempit, const AksiBaris &aksi, QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("berkas.baris.") + dok.id());
        const QString file = dok.file().trimmed();

        auto *centang = new QCheckBox(this);
        centang->setObjectName(QStringLiteral("berkas.centang"));
        // Set before the connection below, which listens to clicked() and not toggled(), so
        // filling in the stored state never looks like a user's choice.
        centang->setChecked(dok.sudah());
        centang->setEnabled(!sibuk);
        centang->setToolTip(dok.sudah() ? QStringLiteral("Berkas sudah ada (klik untuk melepas)")
                                        : QStringLiteral("Tandai berkas sudah ada"));
        centang->setCursor(Qt::PointingHandCursor);
        if (aksi.centang) {
            // Copied because `aksi` is the caller's local variable and is gone long before the
            // click.
            const std::function<void(bool)> f = aksi.centang;
            connect(centang, &QCheckBox::clicked, this, [f](bool v) { f(v); });
        }

        // Title and info lines.
        auto *teks = new QVBoxLayout;
        teks->setContentsMargins(0, 0, 0, 0);
        teks->setSpacing(3);
        auto *judul = new QHBoxLayout;
        judul->setContentsMargins(0, 0, 0, 0);
        judul->setSpacing(8);
        auto *nama = new TeksTema(dok.nama().trimmed(), GayaTeksTema::dengan(14.5, 600, &Tok::teks, 2), this);
        nama->setObjectName(QStringLiteral("berkas.nama"));
        nama->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        judul->addWidget(nama, 0, Qt::AlignVCenter);
        if (dok.wajib()) {
            auto *wajib = new Pill(QStringLiteral("Wajib"), WarnaTema(&Tok::peringatan), this);
            wajib->setObjectName(QStringLiteral("berkas.wajib"));
            judul->addWidget(wajib, 0, Qt::AlignVCenter);
        }
        judul->addStretch(1);
        teks->addLayout(judul);

        // The info line is built in a fixed order: the file's original name, the date of the last
        // change, the note. A document with file "ktp.pdf", no change date and the note "-" shows
        // just "ktp.pdf".
        QStringList info;
        if (!file.isEmpty())
            info.append(dok.fileAsli().trimmed());
        if (const std::optional<QDateTime> diubah = dok.diubah())
            info.append(dmy(diubah->date()));
        QString catatan = dok.catatan().trimmed();
        // A lone "-" counts as no note; centang() treats it the same way.
        if (catatan == u"-")
            catatan.clear();
        if (!catatan.isEmpty())
            info.append(catatan);
        // The original name may be blank although a file exists; without this the line would begin
        // with a bare separator.
        info.removeAll(QString());
        if (!info.isEmpty()) {
            auto *barisInfo = new QHBoxLayout;
            barisInfo->setContentsMargins(0, 0, 0, 0);
            barisInfo->setSpacing(4);
            const WarnaTema warna = file.isEmpty() ? WarnaTema(&Tok::teksRedup) : WarnaTema(&Tok::aksenTeks);
            if (!file.isEmpty()) {
                auto *klip = new IkonLabel(QStringLiteral("attach_file"), 15, warna, this);
                klip->setObjectName(QStringLiteral("berkas.klip"));
                barisInfo->addWidget(klip, 0, Qt::AlignVCenter);
            }
            auto *t = new TeksTema(info.join(kPemisah), GayaTeksTema::dengan(12.5, 400, warna), this);
            t->setObjectName(QStringLiteral("berkas.info"));
            // With its own width ignored, a long file name or note takes the space that is left
            // instead of widening the row and the dialog.
            t->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            barisInfo->addWidget(t, 1);
            teks->addLayout(barisInfo);
        }

        // Actions.
        auto *tindakan = new QHBoxLayout;
        tindakan->setContentsMargins(0, 0, 0, 0);
        tindakan->setSpacing(2);
        if (sibuk) {
            auto *putar = new IndikatorPutar(20, 2.5, this);
            putar->setObjectName(QStringLiteral("berkas.putar"));
            tindakan->addWidget(putar, 0, Qt::AlignVCenter);
        } else {
            GayaIkonBulat gi;
            gi.ukuran = 36;
            gi.ukuranIkon = 19;
            if (aksi.lihat) {
                auto *lihat = new IkonBulat(QStringLiteral("visibility"), QStringLiteral("Lihat file"), aksi.lihat,
                                            false, this, gi);
                lihat->setObjectName(QStringLiteral("berkas.lihat"));
                tindakan->addWidget(lihat, 0, Qt::AlignVCenter);
            }
            if (aksi.hapus) {
                auto *hapus = new IkonBulat(QStringLiteral("delete_outline"), QStringLiteral("Hapus file"), aksi.hapus,
                                            false, this, gi);
                hapus->setWarnaIkon(WarnaTema(&Tok::bahaya));
                hapus->setObjectName(QStringLiteral("berkas.hapus"));
                tindakan->addWidget(hapus, 0, Qt::AlignVCenter);
            }
            GayaTombol gt = GayaTombol::teksSaja();
            gt.tinggi = 36;
            gt.ukuranTeks = 13.5;
            gt.padding = 10;
            auto *upload = new Tombol(file.isEmpty() ? QStringLiteral("Upload") : QStringLiteral("Ganti"), aksi.upload,
                                      this, gt, QStringLiteral("upload"));
            upload->setObjectName(QStringLiteral("berkas.upload"));
            tindakan->addWidget(upload, 0, Qt::AlignVCenter);
        }

        // `teks` and `tindakan` have no owner until they are added to a layout of this widget, so
        // both branches must take in both of them.
        if (!sempit) {
            auto *h = new QHBoxLayout(this);
            h->setContentsMargins(0, 12, 0, 12);
            h->setSpacing(12);
            h->addWidget(centang, 0, Qt::AlignVCenter);
            h->addLayout(teks, 1);
            h->addLayout(tindakan);
        } else {
            auto *v = new QVBoxLayout(this);
            v->setContentsMargins(0, 10, 0, 10);
            v->setSpacing(4);
            auto *atas = new QHBoxLayout;
            atas->setSpacing(10);
            atas->addWidget(centang, 0, Qt::AlignTop);
            atas->addLayout(teks, 1);
            v->addLayout(atas);
            auto *bawah = new QHBoxLayout;
            bawah->addStretch(1);
            bawah->addLayout(tindakan);
            v->addLayout(bawah);
        }
    }
};

// The standard confirmation before a stored file is deleted: true only for "Iya, Hapus".
QCoro::Task<bool> tanyaHapusFile(QWidget *konteks, const QString &namaFile, const QString &namaDok)
{
    // A plain function that hands on the task, not a coroutine: the texts are built before it
    // returns, so the references need not outlive the call. The two-argument arg() fills both
    // places in one pass, so a file name that itself contains "%2" stays as it is.
    return tanyaHapus(konteks, {QStringLiteral("berkas.dialogHapus"), QStringLiteral("Hapus file berkas?"),
                                QStringLiteral("File \"%1\" untuk %2 akan dihapus dari Kavera.").arg(namaFile, namaDok),
                                QStringLiteral("Iya, Hapus")});
}

// A function set in OpsiBerkas replaces the system's file dialog. An empty result means that
// nothing was chosen.
QString pilihFile(QWidget *parent, const QString &judul, const QString &filter)
{
    if (const auto &f = OpsiBerkas::aktif().pilihFile)
        return f(parent, judul, filter);
    return QFileDialog::getOpenFileName(parent, judul, QString(), filter);
}

// The image of the viewer, fitted into the widget without cropping or distortion (never beyond
// its own size); the wheel zooms about the pointer, a drag pans, a double-click fits again.
class KanvasGambar final : public QWidget {
public:
    KanvasGambar(const QImage &gambar, QWidget *parent)
        : QWidget(parent)
        , _gambar(gambar)
    {
        setObjectName(QStringLiteral("gambar.kanvas"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        setCursor(Qt::OpenHandCursor);
    }

    // Where the image lies in widget coordinates: its size times fit scale times zoom, centred on
    // the widget's centre plus the pan offset. A 1000 x 500 image in a 500 x 400 view has the fit
    // scale 0.5 and covers 500 x 250 at zoom 1. Empty without an image or an area, which also
    // keeps _skalaPas() from dividing by zero.
    QRectF rectGambar() const
    {
        if (_gambar.isNull() || width() <= 0 || height() <= 0)
            return {};
        const qreal skala = _skalaPas() * _zoom;
        const QSizeF ukuran(_gambar.width() * skala, _gambar.height() * skala);
        QRectF r(QPointF(0, 0), ukuran);
        r.moveCenter(QRectF(rect()).center() + _geser);
        return r;
    }
    QSize sizeHint() const override { return _gambar.isNull() ? QSize(320, 200) : _gambar.size(); }
    QSize minimumSizeHint() const override { return {120, 90}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        if (_gambar.isNull()) {
            p.setPen(Tok::aktif().teksRedup);
            p.setFont(Tema::aktif().font(Teks::BodyMedium));
            p.drawText(rect(), Qt::AlignCenter, QStringLiteral("Gambar tidak bisa dibaca."));
            return;
        }
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(rectGambar(), _gambar);
    }
    void wheelEvent(QWheelEvent *e) override
    {
        // One notch of a common wheel reports 120, so `langkah` counts notches; finer devices give
        // fractions. A purely horizontal scroll gives 0 and changes nothing.
        const qreal langkah = e->angleDelta().y() / 120.0;
        if (langkah == 0 || _gambar.isNull())
            return;
        const qreal lama = _zoom;
        // The notches go into the exponent, so equal turns in and out cancel and half a notch is
        // half a step (about 1.095). Zoom 1 is the fitted image and the lower bound.
        _zoom = std::clamp(_zoom * std::pow(1.2, langkah), 1.0, 8.0);
        // Keep the point under the pointer where it is.
        const QPointF pusat = QRectF(rect()).center() + _geser;
        // A point at distance d from the image's centre moves to d * new/old when zoomed, and the
        // offset takes back the difference. With the pointer 100 pixels right of the centre and
        // zoom going from 1 to 1.2, the point would move to 120, so the image shifts by -20. At a
        // zoom limit the ratio is 1 and nothing shifts.
        const QPointF dariPusat = e->position() - pusat;
        _geser += dariPusat - dariPusat * (_zoom / lama);
        _batasi();
        update();
        e->accept();
    }
    void mousePressEvent(QMouseEvent *e) override
    {
        if (e->button() != Qt::LeftButton)
            return;
        _tarik = e->position();
        setCursor(Qt::ClosedHandCursor);
    }
    void mouseMoveEvent(QMouseEvent *e) override
    {
        // Empty unless a left press began a drag, so moves with another button held do not pan.
        if (!_tarik)
            return;
        _geser += e->position() - *_tarik;
        // Moves on even when _batasi() stops the image at its edge, so the image follows at once
        // when the drag turns back.
        _tarik = e->position();
        _batasi();
        update();
    }
    void mouseReleaseEvent(QMouseEvent *) override
    {
        _tarik.reset();
        setCursor(Qt::OpenHandCursor);
    }
    void mouseDoubleClickEvent(QMouseEvent *) override
    {
        // Back to the fitted, centred state, where _batasi() has nothing left to limit.
        _zoom = 1;
        _geser = {};
        update();
    }
    // The fit scale depends on the widget's size, so an offset that was allowed before may now
    // pull the image away from an edge.
    void resizeEvent(QResizeEvent *) override { _batasi(); }

private:
    // The scale at which the whole image fits. The 1.0 in the list stops a small picture from
    // being enlarged: 200 x 100 in a 500 x 400 view stays at 1. Callers must have checked that the
    // image is not null.
    qreal _skalaPas() const
    {
        return std::min({1.0, width() / qreal(_gambar.width()), height() / qreal(_gambar.height())});
    }
    // The image never leaves the view: a side larger than the view can pan up to its edges.
    void _batasi()
    {
        if (_gambar.isNull())
            return;
        const qreal skala = _skalaPas() * _zoom;
        // Half of what sticks out on this axis, as the image is centred: 1000 pixels drawn in a
        // 600-pixel view may shift by 200 either way. A side that fits gives 0 and stays centred.
        const qreal lx = std::max(0.0, (_gambar.width() * skala - width()) / 2);
        const qreal ly = std::max(0.0, (_gambar.height() * skala - height()) / 2);
        _geser.setX(std::clamp(_geser.x(), -lx, lx));
        _geser.setY(std::clamp(_geser.y(), -ly, ly));
    }

    QImage _gambar;
    // A factor on top of the fit scale, from 1 to 8, not a scale of the image's own pixels.
    qreal _zoom = 1;
    // Offset of the image's centre from the widget's centre, in widget pixels; _batasi() keeps it
    // in range.
    QPointF _geser;
    // The last pointer position of a running drag, empty when there is none.
    std::optional<QPointF> _tarik;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Options and pure helpers

OpsiBerkas &OpsiBerkas::aktif()
{
    // One instance for the whole program, made on first use and returned by reference, so a change
    // applies to the calls that follow.
    static OpsiBerkas opsi;
    return opsi;
}

namespace berkas_konsumen {

// Both kinds of slash count on every system. Without one, lastIndexOf() gives -1 and mid(0)
// returns the whole name; a path that ends in a slash gives an empty one.
QString namaDasar(const QString &path)
{
    const qsizetype potong = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(potong + 1);
}

// Goes by the extension alone, in any case: "scan.final.PDF" is a PDF, "ktp.heic" gives nothing.
// The content is compared with this type later, in upload(). The extension is sought in the base
// name, so a dot in a folder's name does not count.
std::optional<QString> mimeUntuk(const QString &namaFile)
{
    const QString nama = namaDasar(namaFile);
    const qsizetype titik = nama.lastIndexOf(u'.');
    if (titik < 0)
        return std::nullopt;
    const QString ext = nama.mid(titik + 1).toLower();
    if (ext == u"pdf")
        return QStringLiteral("application/pdf");
    if (ext == u"jpg" || ext == u"jpeg")
        return QStringLiteral("image/jpeg");
    if (ext == u"png")
        return QStringLiteral("image/png");
    return std::nullopt;
}

// Makes a file name from one the server gave; the result is never empty. The steps build on each
// other: "docs/ ktp?.pdf. " becomes " ktp?.pdf. ", loses the "?", and ends as "ktp.pdf" once
// blanks and dots are trimmed.
QString namaSimpan(const QString &namaServer, const QString &mime)
{
    static const QString kTerlarang = QStringLiteral("/\\:*?\"<>|");
    QString nama;
    for (const QChar c : namaDasar(namaServer))
        if (!kTerlarang.contains(c) && c.category() != QChar::Other_Control)
            nama.append(c);
    // Blanks and dots at the ends ("..", "  x. ") make no file name on every system.
    qsizetype awal = 0;
    qsizetype akhir = nama.size();
    while (awal < akhir && (nama[awal].isSpace() || nama[awal] == u'.'))
        ++awal;
    while (akhir > awal && (nama[akhir - 1].isSpace() || nama[akhir - 1] == u'.'))
        --akhir;
    nama = nama.mid(awal, akhir - awal);
    if (nama.isEmpty())
        nama = QStringLiteral("berkas");
    // Only a name without a dot gets an extension: "berkas" with application/pdf becomes
    // "berkas.pdf". A type the MIME database does not know adds nothing.
    if (!nama.contains(u'.') && !mime.isEmpty()) {
        const QString ext = QMimeDatabase().mimeTypeForName(mime).preferredSuffix();
        if (!ext.isEmpty())
            nama += u'.' + ext;
    }
    return nama;
}

// The header line: customer, block, transaction number and how many documents are there, for
// instance "3/7 berkas". Blank parts fall out together with their separator.
QString barisKepala(const BerkasKonsumen &berkas)
{
    const QList<DokumenBerkas> dok = berkas.dokumen();
    QStringList bagian{judulKapital(berkas.konsumen().trimmed()), berkas.blok().trimmed(),
                       berkas.nomorTransaksi().trimmed()};
    // A set without documents shows no count instead of "0/0 berkas".
    if (!dok.isEmpty()) {
        const auto ada = std::count_if(dok.begin(), dok.end(), [](const DokumenBerkas &d) { return d.sudah(); });
        bagian.append(QStringLiteral("%1/%2 berkas").arg(ada).arg(dok.size()));
    }
    bagian.removeAll(QString());
    return bagian.join(kPemisah);
}

// An unknown limit is shown as 5 MB, and a known one is held between 1 and 5: 12 reads as 5, and 0
// as 1.
QString teksKaki(std::optional<int> batasMb)
{
    const int l = std::clamp(batasMb.value_or(5), 1, 5);
    return QStringLiteral("File PDF, JPG, atau PNG. File di atas %1 MB dikompres otomatis sebelum diunggah. "
                          "Perubahan langsung tersimpan di Kavera.")
        .arg(l);
}

QCoro::Task<void> bukaPdf(QWidget *konteks, QByteArray pdf, QString judul, QString nama)
{
    const auto pratinjau = OpsiBerkas::aktif().bukaPdf;
    // Only the chosen branch is evaluated, so the arguments are moved from once although they
    // appear twice.
    QCoro::Task<void> tugas =
        pratinjau ? pratinjau(konteks, std::move(pdf), std::move(judul), std::move(nama))
                  : pratinjau_pdf::pratinjauPdf(konteks, std::move(pdf), std::move(judul), std::move(nama));
    co_await std::move(tugas);
}

// Sizes and centres a dialog's content again after its own size wish has changed. It does nothing
// unless the parent of `isi` is the DialogMotion layer.
void tataUlang(QWidget *isi)
{
    auto *lapis = qobject_cast<DialogMotion *>(isi->parentWidget());
    if (!lapis)
        return;
    const int tepi = Layar::sempit(lapis) ? 10 : 24;
    const QRect ruang = lapis->rect().adjusted(tepi, tepi, -tepi, -tepi);
    // The order decides which bound wins: the hint is raised to the minimums first, then cut to
    // the maximum and to the room in the layer, so a small window beats a minimum size. The last
    // step keeps both sides at 1 or more.
    QSize ukuran = isi->sizeHint().expandedTo(isi->minimumSizeHint()).expandedTo(isi->minimumSize());
    ukuran = ukuran.boundedTo(isi->maximumSize()).boundedTo(ruang.size()).expandedTo(QSize(1, 1));
    // Asked only now because wrapped text needs a height that depends on the final width.
    if (isi->hasHeightForWidth())
        ukuran.setHeight(std::min(isi->heightForWidth(ukuran.width()), ruang.height()));
    QRect r(QPoint(0, 0), ukuran);
    r.moveCenter(lapis->rect().center());
    isi->setGeometry(r);
}

} // namespace berkas_konsumen

using berkas_konsumen::namaDasar;

// ---------------------------------------------------------------------------------------------
// Opening

QCoro::Task<bool> bukaBerkasKonsumen(QWidget *konteks, QString cusId, QString prjId, UserSession session,
                                     QString propId)
{
    // Shared, not owned by the dialog: a request still running when the dialog closes keeps the
    // service alive until it ends.
    auto api = std::make_shared<KaveraApi>(std::move(session));
    std::function<QWidget *(DialogMotion &)> bangun = [api, cusId, prjId, propId](DialogMotion &d) -> QWidget * {
        return new DialogBerkas(d, api, cusId, prjId, propId);
    };
    QCoro::Task<std::optional<QVariant>> tugas = tampilDialog(konteks, std::move(bangun), true);
    const std::optional<QVariant> hasil = co_await std::move(tugas);
    // True when the dialog closed with a result of true, its mark that something was saved. A
    // close without a value counts as false.
    co_return hasil && hasil->toBool();
}

QCoro::Task<void> lihatGambar(QWidget *konteks, QString judul, QByteArray bytes)
{
    // Captured by value, as the builder has to own what it uses; QByteArray shares its data, so
    // the picture's bytes are not duplicated.
    std::function<QWidget *(DialogMotion &)> bangun = [judul, bytes](DialogMotion &d) -> QWidget * {
        return new LihatGambar(d, judul, bytes);
    };
    QCoro::Task<std::optional<QVariant>> tugas = tampilDialog(konteks, std::move(bangun), true);
    co_await std::move(tugas);
}

// ---------------------------------------------------------------------------------------------
// The documents dialog

DialogBerkas::DialogBerkas(DialogMotion &dialog, std::shared_ptr<KaveraApi> api, QString cusId, QString prjId,
                           QString propId)
    : Kartu(nullptr, GayaKartu{24, std::nullopt, Bayangan::tanpa()})
    , _dialog(&dialog)
    , _api(std::move(api))
    , _cusId(std::move(cusId))
    , _prjId(std::move(prjId))
    , _propId(std::move(propId))
    , _batas(std::make_shared<BatasUpload>())
{
    // The constructor builds the frame (header, scrolling body, footer) and draws the waiting
    // state. Nothing is requested here; that waits for showEvent().
    setObjectName(QStringLiteral("berkas.dialog"));
    setMaximumWidth(760);
    // Remembered as a flag because this widget can outlive the moment of closing, while coroutines
    // are still coming back to it.
    connect(&dialog, &DialogMotion::ditutup, this, [this] { _tertutup = true; });
    // Whether the layout is narrow depends on the layer's width and not on this card's, so the
    // layer's resize events are watched in eventFilter().
    dialog.installEventFilter(this);
    _sempit = Layar::sempit(&dialog);

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    // Header.
    auto *kepala = new QWidget(this);
    auto *hk = new QHBoxLayout(kepala);
    hk->setSpacing(12);
    auto *teks = new QVBoxLayout;
    teks->setSpacing(2);
    auto *judul = new TeksTema(QStringLiteral("Berkas Konsumen"), GayaTeksTema::dengan(19, 600, &Tok::teks), kepala);
    judul->setObjectName(QStringLiteral("berkas.judul"));
    teks->addWidget(judul);
    _kepala = new TeksTema(QStringLiteral("Memuat…"), GayaTeksTema::dengan(13, 400, &Tok::teksSekunder), kepala);
    _kepala->setObjectName(QStringLiteral("berkas.kepala"));
    // A long customer name or transaction number must not set the dialog's width.
    _kepala->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    teks->addWidget(_kepala);
    hk->addLayout(teks, 1);
    auto *tutup = new IkonBulat(
        QStringLiteral("close"), QStringLiteral("Tutup"),
        [this] {
            // The close hands over whether anything was saved; bukaBerkasKonsumen() returns it to
            // its caller.
            if (_dialog && !_tertutup)
                _dialog->tutup(QVariant(_berubah));
        },
        false, kepala);
    tutup->setObjectName(QStringLiteral("berkas.tutup"));
    hk->addWidget(tutup, 0, Qt::AlignTop);
    v->addWidget(kepala);
    // The parts whose side margins _gambar() sets again when the window turns narrow or wide. Each
    // of them must have a layout, as _gambar() uses it without asking.
    _pinggir.append(kepala);

    v->addWidget(new Garis(this));

    // Body.
    _gulir = new GulirIsi(this);
    _gulir->setObjectName(QStringLiteral("berkas.gulir"));
    _isi = new QWidget;
    _isi->setObjectName(QStringLiteral("berkas.isi"));
    _tata = new QVBoxLayout(_isi);
    _tata->setSpacing(0);
    _gulir->setWidget(_isi);
    _isi->setAutoFillBackground(false); // setWidget turned it on: the card shows through
    v->addWidget(_gulir, 1);
    _pinggir.append(_isi);

    // Footer.
    auto *kaki = new QWidget(this);
    auto *vk = new QVBoxLayout(kaki);
    _kaki =
        new TeksTema(berkas_konsumen::teksKaki(std::nullopt), GayaTeksTema::dengan(12, 400, &Tok::teksRedup, 0), kaki);
    _kaki->setObjectName(QStringLiteral("berkas.kaki"));
    vk->addWidget(_kaki);
    v->addWidget(new Garis(this));
    v->addWidget(kaki);
    _pinggir.append(kaki);

    // Comes last, since it uses the header, footer, body layout and margin list made above. With
    // neither data nor an error yet, it draws the spinner.
    _gambar();
}

std::optional<int> DialogBerkas::batasMb() const
{
    return _batas->mb;
}

QString DialogBerkas::teksKepala() const
{
    return _kepala->teks();
}

// False from the moment the layer starts to close, not only once it is gone. As a member it needs
// a living dialog, so coroutines test their QPointer before they call it.
bool DialogBerkas::_terbuka() const
{
    return !_tertutup && _dialog && !_dialog->menutup();
}

int DialogBerkas::_pad() const
{
    return _sempit ? 18 : 26;
}

// The window's height less 80, held between 360 and 900: a window 768 high allows 688, one 1200
// high allows 900.
int DialogBerkas::_tinggiMaks() const
{
    const QWidget *jendela = _dialog ? _dialog->window() : window();
    return std::clamp(jendela->height() - 80, 360, 900);
}

// The width is 760 or what the layer leaves between its margins, but at least 280: a layer 700
// wide with margins of 24 gives 652. The margins are the same 10 and 24 that tataUlang() uses, so
// hint and placement agree.
QSize DialogBerkas::sizeHint() const
{
    int lebar = 760;
    if (_dialog)
        lebar = std::min(lebar, _dialog->width() - 2 * (Layar::sempit(_dialog) ? 10 : 24));
    lebar = std::max(lebar, 280);
    QLayout *l = layout();
    // Measured at the width just found, because the texts wrap. What exceeds the limit below is
    // taken up by the scrolling body.
    const int tinggi = l->hasHeightForWidth() ? l->heightForWidth(lebar) : l->sizeHint().height();
    return {lebar, std::min(tinggi, _tinggiMaks())};
}

QSize DialogBerkas::minimumSizeHint() const
{
    return {280, std::min(220, _tinggiMaks())};
}

void DialogBerkas::showEvent(QShowEvent *e)
{
    Kartu::showEvent(e);
    // A widget can be shown more than once; the two reads start with the first show only. Neither
    // is awaited: they run side by side, and uploads wait for the limit where they need it.
    if (_dimulai)
        return;
    _dimulai = true;
    _bacaBatas();
    segarkan();
}

bool DialogBerkas::eventFilter(QObject *obj, QEvent *e)
{
    // Compared as a plain object: the layer may be part way through its destruction here.
    if (e->type() == QEvent::Resize && _dialog && obj == static_cast<QObject *>(_dialog.data())) {
        const bool sempit = Layar::sempit(_dialog);
        // The rows are rebuilt only when the layer crosses between narrow and wide, not on every
        // step of a resize.
        if (sempit != _sempit) {
            _sempit = sempit;
            _gambar();
        }
    }
    return Kartu::eventFilter(obj, e);
}

void DialogBerkas::_tataUlang()
{
    berkas_konsumen::tataUlang(this);
}

// Returns a copy, which stays valid when a reload replaces _data during a wait. Empty before the
// first load and for an id that is no longer in the set.
std::optional<DokumenBerkas> DialogBerkas::_dokumen(const QString &dokId) const
{
    if (!_data)
        return std::nullopt;
    for (const DokumenBerkas &d : _data->dokumen())
        if (d.id() == dokId)
            return d;
    return std::nullopt;
}

// Says nothing once the dialog is closing, so callers need no check of their own for that.
void DialogBerkas::_kabar(const QString &teks, bool galat)
{
    if (!_terbuka())
        return;
    snack::tampil(this, teks, galat ? snack::Jenis::galat : snack::Jenis::biasa);
}

// Draws the whole body from the current state: an error first, else the spinner while there is no
// data, else the rows. Callers change _data, _galat, _sibuk or _sempit and then call it; nothing
// redraws by itself.
void DialogBerkas::_gambar()
{
    const bool gagal = _galat.has_value();
    _kepala->setTeks(gagal || !_data ? QStringLiteral("Memuat…") : berkas_konsumen::barisKepala(*_data));
    _kaki->setTeks(berkas_konsumen::teksKaki(_batas->mb));
    const int pad = _pad();
    for (QWidget *w : std::as_const(_pinggir))
        w->layout()->setContentsMargins(pad, w == _isi ? 4 : 16, pad, w == _isi ? 8 : 14);

    // The old body goes after the event that caused the change (a row's own click among them).
    while (QLayoutItem *item = _tata->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            // Hidden at once, because the deferred deletion would leave the old rows visible under
            // the new ones until the event loop runs.
            w->hide();
            w->deleteLater();
        }
        // takeAt() hands the item over to the caller. It is not the widget, which has its own
        // deletion above.
        delete item;
    }

    // The callbacks below hold this weak pointer instead of `this`, so a late click or timer finds
    // null when the dialog is gone.
    QPointer<DialogBerkas> hidup(this);
    // An error hides a set loaded earlier, though _data keeps it; "Gagal memuat berkas" is shown
    // with a way to load again.
    if (gagal) {
        auto *pesan = new PesanLaporan(
            QStringLiteral("cloud_off"), QStringLiteral("Gagal memuat berkas"), *_galat,
            [hidup] {
                if (hidup)
                    hidup->segarkan();
            },
            _isi);
        pesan->setObjectName(QStringLiteral("berkas.gagal"));
        _tata->addWidget(pesan);
    } else if (!_data) {
        auto *putar = new IndikatorPutar(40, 3, _isi);
        putar->setObjectName(QStringLiteral("berkas.memuat"));
        _tata->addSpacing(40);
        _tata->addWidget(putar, 0, Qt::AlignHCenter);
        _tata->addSpacing(40);
    } else {
        const QList<DokumenBerkas> dok = _data->dokumen();
        if (dok.isEmpty()) {
            auto *pesan = new PesanLaporan(
                QStringLiteral("folder_off"), QStringLiteral("Belum ada jenis berkas"),
                QStringLiteral("Cara bayar & profesi konsumen ini belum punya daftar berkas di Kavera."), {}, _isi);
            pesan->setObjectName(QStringLiteral("berkas.kosong"));
            _tata->addWidget(pesan);
        }
        for (qsizetype i = 0; i < dok.size(); ++i) {
            const DokumenBerkas &d = dok[i];
            // Callbacks carry the id and not the document: the action looks it up again and so
            // works with the set as it is at that time.
            const QString id = d.id();
            AksiBaris aksi;
            aksi.centang = [hidup, id](bool v) {
                if (hidup)
                    hidup->centang(id, v);
            };
            // The file dialog runs an event loop of its own: started after the click has been
            // handled, so a reload meanwhile may replace the row whose button was pressed.
            aksi.upload = [hidup, id] {
                if (!hidup)
                    return;
                QTimer::singleShot(0, hidup, [hidup, id] {
                    if (hidup)
                        hidup->upload(id);
                });
            };
            if (!d.file().trimmed().isEmpty()) {
                aksi.lihat = [hidup, id] {
                    if (hidup)
                        hidup->lihat(id);
                };
                aksi.hapus = [hidup, id] {
                    if (hidup)
                        hidup->hapus(id);
                };
            }
            if (i > 0)
                _tata->addWidget(new Garis(_isi));
            // _sibuk is kept apart from the loaded data, so a document still being saved keeps its
            // spinner when another one's save reloads the set.
            _tata->addWidget(new BarisBerkas(d, _sibuk.contains(id), _sempit, aksi, _isi));
        }
    }
    // Takes up spare height so that a short list stays at the top.
    _tata->addStretch(1);
    // Shown now rather than on the next turn of the loop, so the size below counts them.
    for (int i = 0; i < _tata->count(); ++i)
        if (QWidget *w = _tata->itemAt(i)->widget())
            w->show();
    // From the inside out: the content takes its size, the scroll area and the card then drop
    // their old hints, and only after that is the card placed in the layer. Placed earlier, it
    // would use the height of the previous body.
    _isi->adjustSize();
    _gulir->updateGeometry();
    updateGeometry();
    _tataUlang();
}

QCoro::Task<void> DialogBerkas::_bacaBatas()
{
    // The holder and the service are kept in locals, so the limit is stored and waiting uploads
    // are woken even if the dialog closes during the read. Only the footer needs the dialog, hence
    // the separate check at the end.
    QPointer<DialogBerkas> hidup(this);
    const std::shared_ptr<BatasUpload> batas = _batas;
    const std::shared_ptr<KaveraApi> api = _api;
    QCoro::Task<int> baca = api->batasUploadMb();
    const int mb = co_await std::move(baca);
    batas->mb = mb;
    Q_EMIT batas->siap();
    if (hidup)
        _kaki->setTeks(berkas_konsumen::teksKaki(mb));
}

// Loads the set and draws the outcome. The rows of an earlier load stay visible meanwhile; the
// spinner appears only when there is no data yet.
QCoro::Task<void> DialogBerkas::segarkan()
{
    QPointer<DialogBerkas> hidup(this);
    if (!_terbuka())
        co_return;
    // Numbers the loads so that the latest one counts: if load 1 comes back after load 2 has
    // begun, it finds 2 in _putaran and drops its result, whichever of them is quicker.
    const int putaran = ++_putaran;
    _galat.reset();
    _gambar();
    const std::shared_ptr<KaveraApi> api = _api;
    std::optional<BerkasKonsumen> hasil;
    QString galat;
    try {
        QCoro::Task<BerkasKonsumen> muat = api->fetchBerkasKonsumen(_cusId, _prjId, _propId);
        hasil = co_await std::move(muat);
    } catch (const ApiException &e) {
        galat = e.message;
    } catch (const DataTidakValid &e) {
        galat = e.message;
    } catch (const std::exception &) {
        galat = kavera::tidakTerhubung;
    }
    // `hidup` has to be tested first, as the other two conditions read members of the dialog.
    if (!hidup || putaran != _putaran || _tertutup)
        co_return;
    if (hasil) {
        _data = std::move(hasil);
        _galat.reset();
    } else {
        _galat = galat;
    }
    _gambar();
}

// The common path of ticking, uploading and deleting. It allows one action per document at a time,
// while different documents may be saved side by side. `simpan` starts the request and `sukses` is
// the message for a good end.
QCoro::Task<void> DialogBerkas::_jalankan(DokumenBerkas dok, Simpan simpan, QString sukses)
{
    QPointer<DialogBerkas> hidup(this);
    const QString id = dok.id();
    if (!_terbuka() || _sibuk.contains(id))
        co_return;
    // Marked before the request starts and drawn at once, so the row shows its spinner and offers
    // no further action.
    _sibuk.insert(id);
    _gambar();
    // The request begins here, after the busy check. `simpan` is a parameter of the coroutine, so
    // the values it captured live until the request has ended.
    QCoro::Task<BookingResult> tugas = simpan();
    const BookingResult hasil = co_await std::move(tugas);
    if (!hidup || !_terbuka())
        co_return;
    _sibuk.remove(id);
    if (hasil.ok) {
        _berubah = true;
        _kabar(sukses, false);
        // Not awaited, and no _gambar() is needed in this branch: the reload draws first thing,
        // which also takes the spinner away.
        segarkan();
    } else {
        _kabar(hasil.pesan, true);
        // Brings the buttons back with the set unchanged; a tick the user had just moved returns
        // to its stored state.
        _gambar();
    }
}

// The steps run from cheap to costly: choose a file, check its extension, wait for the limit, read
// it, check its content, compress it if it is too large, then save through _jalankan(). Whatever
// fails or is cancelled on the way ends the upload with nothing sent.
QCoro::Task<void> DialogBerkas::upload(QString dokId)
{
    QPointer<DialogBerkas> hidup(this);
    if (!_terbuka() || _sibuk.contains(dokId) || !_dokumen(dokId))
        co_return;

    const QString path =
        pilihFile(this, QStringLiteral("Pilih file berkas"), QStringLiteral("PDF / gambar (*.pdf *.jpg *.jpeg *.png)"));
    // The file dialog runs its own event loop, in which this dialog can be closed or destroyed;
    // `hidup` is therefore asked before _terbuka().
    if (path.isEmpty() || !hidup || !_terbuka())
        co_return;
    // Only the file's own name ever goes out, never a folder of the user's machine.
    const QString nama = namaDasar(path);
    const std::optional<QString> mime = berkas_konsumen::mimeUntuk(nama);
    if (!mime) {
        _kabar(QStringLiteral("Hanya file PDF, JPG, atau PNG."), true);
        co_return;
    }

    const std::shared_ptr<BatasUpload> batas = _batas;
    // Without the check, an upload begun after the limit was read would wait for a signal that has
    // already gone. The local `batas` keeps the sender alive during the wait.
    if (!batas->mb)
        co_await qCoro(batas.get(), &BatasUpload::siap);
    if (!hidup || !_terbuka())
        co_return;

    QFile f(path);
    QByteArray bytes;
    if (f.open(QIODevice::ReadOnly))
        bytes = f.readAll();
    // Covers both a file that did not open and a read that broke off, where `bytes` may hold only
    // a part. Asked before close(), while the file still carries its error.
    if (!f.isOpen() || f.error() != QFileDevice::NoError) {
        _kabar(QStringLiteral("File tidak bisa dibaca: ") + f.errorString(), true);
        co_return;
    }
    f.close();
    // The name alone does not make a PDF or a picture: what Kavera would keep could not be shown.
    if (!isiSesuaiJenis(bytes, *mime)) {
        _kabar(*mime == u"application/pdf"
                   ? QStringLiteral("File tidak bisa dibaca: isinya bukan PDF.")
                   : QStringLiteral("File tidak bisa dibaca: isinya bukan gambar JPG atau PNG."),
               true);
        co_return;
    }

    // Looked up only after the waits above: a reload may have dropped the document from the set.
    std::optional<DokumenBerkas> dok = _dokumen(dokId);
    if (!dok)
        co_return;
    const QString namaDok = dok->nama().trimmed();
    KaveraApi::FileBerkas file{bytes, *mime, nama};
    QString catatan;
    const qint64 target = targetKompres(*batas->mb);
    // Only a file above the target is compressed; one exactly as large goes out unchanged.
    if (bytes.size() > target) {
        QCoro::Task<std::optional<HasilKompres>> kompres =
            DialogKompres::buka(this, bytes, nama, *mime, target, namaDok, OpsiBerkas::aktif().raster);
        const std::optional<HasilKompres> hasil = co_await std::move(kompres);
        // No result means that there is no compressed file to send; the original is not sent in
        // its place.
        if (!hasil || !hidup || !_terbuka())
            co_return;
        catatan = QStringLiteral(" · dikompres ") + ukuranFile(bytes.size()) + QStringLiteral(" → ") +
                  ukuranFile(hasil->bytes.size());
        // Bytes, type and name are taken from the result together, so the name and the type sent
        // fit the new content.
        file = KaveraApi::FileBerkas{hasil->bytes, hasil->mime, namaDasar(hasil->nama)};
    }

    // The set may have been reloaded meanwhile: the mark and the transaction as they stand now.
    dok = _dokumen(dokId);
    if (!dok || !_data)
        co_return;
    // A copy of the set, so that the fields and the description come from the same state.
    const BerkasKonsumen berkas = *_data;
    const FormBody fields = fieldUploadBerkas(berkas, *dok, dok->sudah(), true);
    const QString detail = QStringLiteral("Upload berkas ") + namaDok + QStringLiteral(" · ") + berkas.konsumen() +
                           QStringLiteral(" · ") + file.nama + catatan;
    const QString sukses = file.nama + QStringLiteral(" terunggah ke ") + namaDok + u'.';
    const std::shared_ptr<KaveraApi> api = _api;
    // Everything is captured by value, the service included, so the request does not depend on
    // this dialog.
    Simpan simpan = [api, fields, detail, file]() { return api->simpanBerkasKonsumen(fields, detail, file); };
    QCoro::Task<void> jalan = _jalankan(*dok, std::move(simpan), sukses);
    co_await std::move(jalan);
}

// Saves a new tick state. The redraw in _jalankan() shows the stored state again until the reload
// brings the saved one, so the box never claims a change the server refused.
QCoro::Task<void> DialogBerkas::centang(QString dokId, bool nilai)
{
    const std::optional<DokumenBerkas> dok = _dokumen(dokId);
    if (!_terbuka() || !dok || !_data || _sibuk.contains(dokId))
        co_return;
    const BerkasKonsumen berkas = *_data;
    const QString namaDok = dok->nama().trimmed();
    QString catatan;
    QString tanggal;
    // The stored note and date go along only when a tick is taken off; when one is set, both are
    // left empty.
    if (!nilai) {
        catatan = dok->catatan().trimmed();
        if (catatan == u"-")
            catatan.clear();
        tanggal = dok->tanggal().trimmed();
    }
    const FormBody fields = fieldUploadBerkas(berkas, *dok, nilai, false, catatan, tanggal);
    const QString detail = (nilai ? QStringLiteral("Centang") : QStringLiteral("Lepas")) + QStringLiteral(" berkas ") +
                           namaDok + QStringLiteral(" · ") + berkas.konsumen();
    const QString sukses =
        namaDok + (nilai ? QStringLiteral(" ditandai sudah ada.") : QStringLiteral(" ditandai belum ada."));
    const std::shared_ptr<KaveraApi> api = _api;
    Simpan simpan = [api, fields, detail]() { return api->simpanBerkasKonsumen(fields, detail); };
    QCoro::Task<void> jalan = _jalankan(*dok, std::move(simpan), sukses);
    co_await std::move(jalan);
}

// Deletes the stored file after a confirmation; a document without a file is left alone. The busy
// mark is set only after the answer, in _jalankan(), which checks it again because another action
// may have begun while the question was open.
QCoro::Task<void> DialogBerkas::hapus(QString dokId)
{
    QPointer<DialogBerkas> hidup(this);
    std::optional<DokumenBerkas> dok = _dokumen(dokId);
    if (!_terbuka() || !dok || dok->file().trimmed().isEmpty() || _sibuk.contains(dokId))
        co_return;
    const QString namaDok = dok->nama().trimmed();
    QCoro::Task<bool> tanya = tanyaHapusFile(this, dok->fileAsli().trimmed(), namaDok);
    const bool ya = co_await std::move(tanya);
    if (!ya || !hidup || !_terbuka() || !_data)
        co_return;
    // The stored name identifies the file for the request, while the question showed the original
    // one. Both come from the copy taken before the question, so a reload in between does not
    // change which file is meant.
    const QString fileName = dok->file();
    const QString detail = QStringLiteral("Hapus file berkas ") + namaDok + QStringLiteral(" · ") + _data->konsumen();
    const QString sukses = QStringLiteral("File ") + namaDok + QStringLiteral(" dihapus.");
    const std::shared_ptr<KaveraApi> api = _api;
    const QString cusId = _cusId;
    Simpan simpan = [api, fileName, cusId, detail]() { return api->hapusFileBerkas(fileName, cusId, detail); };
    QCoro::Task<void> jalan = _jalankan(*dok, std::move(simpan), sukses);
    co_await std::move(jalan);
}

// Fetches the file and shows it according to its type. It marks the document busy itself instead
// of using _jalankan(), because nothing is saved: no reload follows and the dialog's result stays
// as it was.
QCoro::Task<void> DialogBerkas::lihat(QString dokId)
{
    QPointer<DialogBerkas> hidup(this);
    const std::optional<DokumenBerkas> dok = _dokumen(dokId);
    if (!_terbuka() || !dok || dok->file().trimmed().isEmpty() || _sibuk.contains(dokId))
        co_return;
    _sibuk.insert(dokId);
    _gambar();
    const std::shared_ptr<KaveraApi> api = _api;
    std::optional<KaveraApi::FileBerkas> file;
    QString galat;
    try {
        QCoro::Task<KaveraApi::FileBerkas> ambil = api->ambilFileBerkas(dok->file());
        file = co_await std::move(ambil);
    } catch (const ApiException &e) {
        galat = e.message;
    } catch (const std::exception &) {
        galat = kavera::tidakTerhubung;
    }
    if (!hidup || !_terbuka())
        co_return;
    // Released before a viewer opens, so the row is usable again however long the file is looked
    // at.
    _sibuk.remove(dokId);
    _gambar();
    // Empty only when the fetch threw, and then `galat` holds the message.
    if (!file) {
        _kabar(galat, true);
        co_return;
    }

    const QString namaDok = dok->nama().trimmed();
    // The server's name is only a suggestion: its base name, without what no file name may hold.
    const QString nama = berkas_konsumen::namaSimpan(dok->fileAsli(), file->mime);
    const QString mime = file->mime.toLower();
    // A part of the type is enough, so "application/x-pdf" opens in the preview as well.
    if (mime.contains(u"pdf")) {
        QCoro::Task<void> pratinjau = berkas_konsumen::bukaPdf(this, file->bytes, namaDok, nama);
        co_await std::move(pratinjau);
        co_return;
    }
    if (mime.startsWith(u"image/")) {
        // The viewer's task is left to run by itself; nothing here has to follow its closing.
        lihatGambar(this, namaDok, file->bytes);
        co_return;
    }
    // Neither PDF nor image: offered as it is, under its own name and extension (not as a PDF).
    const qsizetype titik = nama.lastIndexOf(u'.');
    // "surat.docx" gives "docx" and a name without a dot gives "bin". namaSimpan() has already
    // trimmed dots from both ends, so the extension taken here is not empty.
    const QString ext = titik > 0 ? nama.mid(titik + 1) : QStringLiteral("bin");
    std::optional<QString> path;
    QString galatSimpan;
    try {
        QCoro::Task<std::optional<QString>> simpan =
            pratinjau_pdf::simpanBerkasSebagai(this, file->bytes, nama, ext, QStringLiteral("File ") + ext.toUpper());
        path = co_await std::move(simpan);
    } catch (const pratinjau_pdf::GagalSimpan &e) {
        galatSimpan = QStringLiteral("File tidak bisa disimpan: ") + e.pesan;
    }
    if (!hidup || !_terbuka())
        co_return;
    // Three outcomes: an error is reported, a path is confirmed, and no path without an error
    // passes in silence.
    if (!galatSimpan.isEmpty())
        _kabar(galatSimpan, true);
    else if (path)
        _kabar(QStringLiteral("Tersimpan: ") + *path, false);
}

// ---------------------------------------------------------------------------------------------
// The image viewer

LihatGambar::LihatGambar(DialogMotion &dialog, QString judul, QByteArray bytes)
    : Kartu(nullptr, GayaKartu{24, std::nullopt, Bayangan::tanpa()})
{
    setObjectName(QStringLiteral("gambar.dialog"));
    setMaximumWidth(900);
    // The buffer reads from the parameter, which lives until the constructor ends; the decoded
    // image no longer needs it.
    QBuffer buf(&bytes);
    buf.open(QIODevice::ReadOnly);
    QImageReader pembaca(&buf);
    // Applies the orientation stored in the picture, so a photo taken with the camera turned
    // stands upright.
    pembaca.setAutoTransform(true);
    // Unreadable content gives a null image instead of an exception; the canvas then shows its
    // text in place of the picture.
    _gambar = pembaca.read();

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(20, 14, 14, 18);
    v->setSpacing(10);
    auto *h = new QHBoxLayout;
    auto *j = new TeksTema(judul, GayaTeksTema::dengan(16, 600, &Tok::teks), this);
    j->setObjectName(QStringLiteral("gambar.judul"));
    j->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    h->addWidget(j, 1);
    QPointer<DialogMotion> d(&dialog);
    auto *tutup = new IkonBulat(
        QStringLiteral("close"), QStringLiteral("Tutup"),
        [d] {
            if (d)
                d->tutup();
        },
        false, this);
    tutup->setObjectName(QStringLiteral("gambar.tutup"));
    h->addWidget(tutup);
    v->addLayout(h);
    _kanvas = new KanvasGambar(_gambar, this);
    v->addWidget(_kanvas, 1);
}

QRectF LihatGambar::rectGambar() const
{
    // The cast holds because the constructor puts a KanvasGambar there. The canvas answers in its
    // own coordinates, so its position is added to get those of the dialog.
    const QRectF r = static_cast<const KanvasGambar *>(_kanvas)->rectGambar();
    return r.translated(_kanvas->pos());
}

// Wants the picture at its own size plus the frame, within the window. A 4000 x 3000 photo in a
// window 1080 high gives 900 x 1000 and is scaled down by the canvas; a 200 x 100 picture gives
// 320 x 182.
QSize LihatGambar::sizeHint() const
{
    const QWidget *jendela = parentWidget() ? parentWidget()->window() : window();
    const int tinggiMaks = std::max(200, jendela->height() - 80);
    const QSize isi = _kanvas->sizeHint();
    const QMargins m = layout()->contentsMargins();
    const int lebar = std::clamp(isi.width() + m.left() + m.right(), 320, 900);
    const int tinggi = std::min(isi.height() + m.top() + m.bottom() + 50, tinggiMaks);
    return {lebar, tinggi};
}

} // namespace lotwise

#include "berkas_konsumen.moc"
