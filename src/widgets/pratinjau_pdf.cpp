/*
 * Shows a PDF held in memory as a scrollable preview dialog, and picks a target, writes, prints
 * and announces files. pratinjauPdf builds the dialog, its page panel opens the bytes through
 * bukaDokumenPdf, and the header buttons pass the same bytes on to saving and printing. Slow steps
 * are coroutines on the event loop, so widget code checks a QPointer after a co_await before it
 * touches members. The picker, the openers, the print service, the open time limit and the helper
 * program are function-local statics that the setters near the end replace; an empty function
 * selects the built-in version.
 */
#include "widgets/pratinjau_pdf.h"

#include "ikon.h"
#include "services/kompres_berkas.h"
#include "services/preferensi.h"
#include "theme.h"
#include "utils/platform.h"
#include "utils/pohon_pdf.h"
#include "widgets/kontrol.h"
#include "widgets/lapisan_muat.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"
#include "widgets/pesan_bawah.h"
#include "widgets/snack.h"

#include <QBoxLayout>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QFutureInterface>
#include <QHash>
#include <QPageSize>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QSaveFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <QCoroFuture>
#if defined(Q_OS_LINUX)
#include <QCoroDBusPendingCall>
#include <QDBusConnection>
#include <QDBusMessage>
#endif

#include <algorithm>
#include <cmath>
#include <memory>

namespace lotwise {

namespace pratinjau_pdf {

namespace {

// The object name under which cariKabar looks for a notice. A notice that is on its way out gives
// the name up, so the look-up finds the current one.
const char *const kNamaKabar = "lotwise.kabarTersimpan";
// The preference holding the folder of the last file saved.
const char *const kKunciFolderSimpan = "simpan/folderTerakhir";

// The starting value of batasBuka, and what setBatasBukaPdf goes back to when it is given zero or
// less.
constexpr std::chrono::milliseconds kBatasBukaBawaan = std::chrono::seconds(15);

// The time limit handed to bukaDokumenPdf by both the preview and printing. It is read at each
// opening, so a change through setBatasBukaPdf does not touch a document that is already being
// opened.
std::chrono::milliseconds &batasBuka()
{
    static std::chrono::milliseconds batas = kBatasBukaBawaan;
    return batas;
}

// No value means the default helper. The test is on the optional and not on the text, so a string
// that was set is used as it stands.
std::optional<QString> &programDiatur()
{
    static std::optional<QString> program;
    return program;
}

QString programPekerja()
{
    return programDiatur() ? *programDiatur() : programPekerjaPdf();
}

// ---------------------------------------------------------------------------------------------
// Platform services

// Waits for a dialog opened with open() to finish; a dialog destroyed meanwhile counts as
// rejected, so the waiting coroutine always resumes.
QCoro::Task<int> tungguDialog(QDialog *dialog)
{
    // Used as a promise: copies of a QFutureInterface share one state, so finishing the copy
    // inside the lambda finishes the future awaited below.
    QFutureInterface<void> janji;
    janji.reportStarted();
    QFuture<void> selesai = janji.future();
    // Starts as Rejected, so a dialog destroyed without having sent finished() yields that value.
    // It is shared because the lambda writes it and the coroutine reads it.
    auto hasil = std::make_shared<int>(QDialog::Rejected);
    // The context object of both connections. It lives in the coroutine frame, so both are cut
    // when this coroutine ends and a later destroyed() of the dialog calls nothing.
    auto penjaga = std::make_unique<QObject>();
    // Either signal may end the wait. The check makes a second one do nothing instead of finishing
    // the same future twice.
    auto akhiri = [janji]() mutable {
        if (!janji.isFinished())
            janji.reportFinished();
    };
    QObject::connect(dialog, &QDialog::finished, penjaga.get(), [hasil, akhiri](int r) mutable {
        *hasil = r;
        akhiri();
    });
    QObject::connect(dialog, &QObject::destroyed, penjaga.get(), [akhiri]() mutable { akhiri(); });
    // Opened only after both connections exist, so a dialog that finishes at once is still heard.
    // Unlike exec(), open() returns immediately and runs no nested event loop.
    dialog->open();
    co_await selesai;
    co_return *hasil;
}

// The built-in picker. It gives the chosen path, or nullopt when the dialog was cancelled,
// destroyed during the wait, or returned an empty selection. The request is taken by value because
// the coroutine goes on after the caller's arguments are gone.
QCoro::Task<std::optional<QString>> pilihBawaan(QWidget *induk, PermintaanSimpan m)
{
    // The dialog is a child of `induk` and is deleted with it, which can happen during the wait;
    // the QPointer then reads null.
    QPointer<QFileDialog> dialog = new QFileDialog(induk);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // With the label "PDF" and the extension "pdf" this gives the filter "PDF (*.pdf)".
    dialog->setNameFilter(m.labelJenis % QStringLiteral(" (*.") % m.ekstensi % QLatin1Char(')'));
    if (!m.folderAwal.isEmpty())
        dialog->setDirectory(m.folderAwal);
    dialog->selectFile(m.namaSaran);
    dialog->setLabelText(QFileDialog::Accept, m.tombol);
    QCoro::Task<int> tunggu = tungguDialog(dialog);
    const int hasil = co_await std::move(tunggu);
    if (!dialog)
        co_return std::nullopt;
    const QStringList pilihan = dialog->selectedFiles();
    dialog->deleteLater();
    if (hasil != QDialog::Accepted || pilihan.isEmpty() || pilihan.first().isEmpty())
        co_return std::nullopt;
    co_return pilihan.first();
}

// Opens the folder that holds the file. The lambda is the fallback that tunjukkanBerkas calls with
// a command: if the program cannot be started, the folder itself goes to the desktop as a file
// URL.
void bukaFolderBawaan(const QString &pathBerkas)
{
    QCoro::Task<void> t = tunjukkanBerkas(pathBerkas, [pathBerkas](const PerintahBuka &perintah) {
        if (QProcess::startDetached(perintah.program, perintah.argumen))
            return true;
        return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(pathBerkas).absolutePath()));
    });
    // A QCoro task starts running when it is called and carries on when its handle is dropped, so
    // letting `t` go does not stop the work.
    Q_UNUSED(t);
}

QCoro::Task<void> cetakBawaan(QWidget *induk, QByteArray pdf, QString namaJob)
{
    // Held in the coroutine frame because cetakKePrinter takes the printer by reference and is
    // suspended while pages are being rendered; the printer has to last until that task is done.
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(namaJob);
    printer->setPageSize(QPageSize(QPageSize::A4));
    QPointer<QPrintDialog> dialog = new QPrintDialog(printer.get(), induk);
    QCoro::Task<int> tunggu = tungguDialog(dialog);
    const int hasil = co_await std::move(tunggu);
    if (dialog)
        dialog->deleteLater();
    if (hasil == QDialog::Accepted) {
        QCoro::Task<bool> tugas = cetakKePrinter(*printer, pdf);
        co_await std::move(tugas);
    }
}

// The replacement picker, empty until setPemilihSimpan fills it. simpanBerkasSebagai takes
// pilihBawaan while it is empty.
PemilihSimpan &pemilih()
{
    static PemilihSimpan f;
    return f;
}
PembukaFolder &pembuka()
{
    static PembukaFolder f;
    return f;
}
PencetakPdf &pencetak()
{
    static PencetakPdf f;
    return f;
}

// Has the same type as pembuka but is kept apart: this one opens the file itself, the other its
// folder, so replacing one leaves the other as it was.
PembukaFolder &pembukaBerkas()
{
    static PembukaFolder f;
    return f;
}

// The file itself with the program that opens it: Explorer where there is one, else the
// desktop's handler of the file's type.
void bukaBerkasBawaan(const QString &pathBerkas)
{
    const PerintahBuka perintah = perintahBukaBerkas(pathBerkas);
    // The program is looked up before it is started, so a system without it goes straight to
    // openUrl. A start that fails ends there too.
    if (!QStandardPaths::findExecutable(perintah.program).isEmpty() &&
        QProcess::startDetached(perintah.program, perintah.argumen))
        return;
    QDesktopServices::openUrl(QUrl::fromLocalFile(pathBerkas));
}

void bukaBerkas(const QString &path)
{
    if (pembukaBerkas())
        pembukaBerkas()(path);
    else
        bukaBerkasBawaan(path);
}

void bukaFolder(const QString &path)
{
    if (pembuka())
        pembuka()(path);
    else
        bukaFolderBawaan(path);
}

// ---------------------------------------------------------------------------------------------
// The saved notice

class KabarTersimpan final : public PesanBawah {
public:
    KabarTersimpan(QWidget *jendela, const QString &teks, const QString &labelAksi, std::function<void()> aksi,
                   const QString &namaAksi)
        : PesanBawah(jendela)
        , _teks(teks)
    {
        setObjectName(QString::fromLatin1(kNamaKabar));
        setAccessibleName(teks);
        GayaTombol gaya = GayaTombol::teksSaja();
        gaya.latar = &Tok::aksenLembut;
        gaya.tinggi = 36;
        gaya.padding = 12;
        QPointer<KabarTersimpan> hidup(this);
        _aksi = new Tombol(
            labelAksi,
            [hidup, aksi] {
                // The action runs first and may itself bring this notice to an end, so `hidup` is
                // tested only after it returns.
                aksi();
                if (hidup)
                    hidup->tutup();
            },
            this, gaya);
        _aksi->setObjectName(namaAksi);
        GayaIkonBulat gayaTutup;
        gayaTutup.ukuran = 32;
        gayaTutup.ukuranIkon = 18;
        _tutup = new IkonBulat(
            QStringLiteral("close"), QStringLiteral("Tutup"),
            [hidup] {
                if (hidup)
                    hidup->tutup();
            },
            false, this, gayaTutup);
        _tutup->setWarnaIkon(WarnaTema(&Tok::latarHalaman));
        _tutup->setObjectName(QStringLiteral("kabarTersimpan.tutup"));
        // Called last because _tata measures _aksi and places _tutup, so both buttons must exist
        // before the notice is laid out.
        mulai();
    }

    const QString &teks() const { return _teks; }

    // Out of the look-up and the pointer's way at once, then fades out.
    void tutup() override
    {
        // A second call while the notice is closing returns here, so the steps below run once.
        if (menutup())
            return;
        // Without the name cariKabar passes this notice over, so kabarSekarang does not report a
        // notice that is only fading.
        setObjectName(QString());
        setAttribute(Qt::WA_TransparentForMouseEvents);
        PesanBawah::tutup();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        lukisLatar(p, t.teks);
        p.setPen(t.latarHalaman);
        p.setFont(Tema::aktif().fontPx(14, 500));
        p.drawText(_kotakTeks, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWrapAnywhere, _teks);
    }

private:
    // Lays out one row from the left: 18 margin, text, 8 gap, action button, 32 close button, 8
    // margin. In a window 800 wide with an action button of 90, `maks` is 640 and the text may
    // take 640 - 18 - 138 = 484. A text of 300 gets 302, the notice is 458 wide, the action button
    // starts at 328 and the close button at 418.
    void _tata() override
    {
        auto *jendela = parentWidget();
        if (!jendela)
            return;
        const QFont f = Tema::aktif().fontPx(14, 500);
        const QFontMetricsF fm(f);
        const int lebarKanan = _aksi->sizeHint().width() + 8 + 32 + 8;
        const int maks = std::max(160, std::min(640, jendela->width() - 32));
        const int lebarTeks = std::clamp(int(std::ceil(fm.horizontalAdvance(_teks))) + 2, 40, maks - 18 - lebarKanan);
        // The height of 1000 is only room to wrap in; what counts is the height the wrapped lines
        // really take at this width.
        const QRectF kotak = fm.boundingRect(QRectF(0, 0, lebarTeks, 1000), Qt::TextWrapAnywhere, _teks);
        const int w = 18 + lebarTeks + lebarKanan;
        // At least 52 high, otherwise the text plus 28, and 3 more at the bottom that text and
        // buttons stay clear of. A text height of 20 gives 52 + 3 = 55, one of 40 gives 68 + 3 =
        // 71.
        const int h = std::max(52, int(std::ceil(kotak.height())) + 28) + 3;
        letakkan(w, h);
        _kotakTeks = QRectF(18, 0, lebarTeks, h - 3);
        const int tengah = (h - 3) / 2;
        const QSize ua = _aksi->sizeHint();
        _aksi->setGeometry(18 + lebarTeks + 8, tengah - ua.height() / 2, ua.width(), ua.height());
        _tutup->setGeometry(w - 8 - 32, tengah - 16, 32, 32);
    }

    QString _teks;
    Tombol *_aksi = nullptr;
    IkonBulat *_tutup = nullptr;
    QRectF _kotakTeks;
};

KabarTersimpan *cariKabar(const QWidget *jendela)
{
    return cariPesan<KabarTersimpan>(jendela, kNamaKabar);
}

// ---------------------------------------------------------------------------------------------
// The pages of the preview

// Every page of the document in a column on the panel background, white with a soft shadow.
// Pages are drawn when they come into view (one at a time, so the progress circle keeps
// turning) at the width they are shown at; pages far out of view drop their picture. The
// document is opened and drawn in a helper process of its own (see bukaDokumenPdf), which ends
// when the preview closes. Bytes that are no readable PDF (or one without pages), or a document
// that does not answer in time, show "File tidak bisa ditampilkan" in the middle of the view
// instead, and `takTerbaca` is called once.
class PanelHalaman final : public QWidget {
public:
    PanelHalaman(const QByteArray &pdf, std::function<void()> takTerbaca, QWidget *parent = nullptr)
        : QWidget(parent)
        , _takTerbaca(std::move(takTerbaca))
    {
        setObjectName(QStringLiteral("pratinjauPdf.halaman"));
        QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
        sp.setHeightForWidth(true);
        setSizePolicy(sp);
        _putar = new IndikatorPutar(28, 2.5, this);
        _putar->setObjectName(QStringLiteral("pratinjauPdf.putar"));
        _putar->hide();
        // A single-shot timer of zero length merges requests: several start() calls from
        // scrolling, resizing and painting lead to one run of _renderBerikut once control is back
        // in the event loop.
        _jadwal.setSingleShot(true);
        _jadwal.setInterval(0);
        connect(&_jadwal, &QTimer::timeout, this, [this] { _renderBerikut(); });
        // QtPdf does not come back from a page tree that leads back into itself.
        if (pohon_pdf::berulang(pdf)) {
            _gagal = true;
            setProperty("gagal", true);
            return;
        }
        // The spinner is up from the start of the opening, and merender() reads its visibility, so
        // opening the document counts as waiting as well as drawing a page.
        _putar->show();
        _tataPutar();
        QCoro::Task<void> t = _buka(pdf);
        Q_UNUSED(t);
    }

    int jumlahHalaman() const { return int(_ukuran.size()); }
    bool gagal() const { return _gagal; }
    // True while a page in view still waits for its picture.
    bool merender() const { return _putar->isVisible(); }
    // The picture of page `i` now held (null when none).
    QImage gambar(int i) const { return _gambar.value(i); }
    QRect rectHalaman(int i) const { return _rect(i, width()); }

    QSize sizeHint() const override { return {400, heightForWidth(400)}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override
    {
        // Without page sizes, while opening or after a failure, a fixed height leaves room for the
        // spinner or the message.
        if (_ukuran.isEmpty())
            return 200;
        const QRect akhir = _rect(int(_ukuran.size()) - 1, w);
        return akhir.bottom() + 1 + _tepi(w);
    }

protected:
    void paintEvent(QPaintEvent *e) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const Bayangan bayangan = Bayangan::halaman();
        const QMargins ruang = bayangan.jangkauan();
        bool kurang = false;
        for (int i = 0; i < int(_ukuran.size()); ++i) {
            // The shadow reaches beyond the page, so a page is repainted even when only its shadow
            // touches the exposed area.
            const QRect r = _rect(i, width());
            if (!r.marginsAdded(ruang).intersects(e->rect()))
                continue;
            lukisKartu(p, r, Tok::aktif(), 0, QColor(Qt::white), bayangan);
            // A picture of an older size is stretched into the page for now, so resizing does not
            // flash white while the sharp picture is being made.
            const QImage g = _gambar.value(i);
            if (!g.isNull())
                p.drawImage(QRectF(r), g);
            if (g.isNull() || g.size() != _ukuranPiksel(r.size()))
                kurang = true;
        }
        // Painting also asks for missing pictures, so a page that becomes exposed gets drawn
        // without any other trigger. A timer already pending is left to run.
        if (kurang && !_jadwal.isActive())
            _jadwal.start();
    }
    void resizeEvent(QResizeEvent *e) override
    {
        QWidget::resizeEvent(e);
        _tataPutar();
        // A new width changes the pixel size of the pages, so the pictures held may no longer
        // match and have to be checked again.
        _jadwal.start();
    }
    void moveEvent(QMoveEvent *e) override
    {
        // Scrolling moves this widget inside the viewport.
        QWidget::moveEvent(e);
        _tataPutar();
        _jadwal.start();
    }

private:
    static int _tepi(int w) { return Layar::sempitLebar(w) ? 12 : 24; }
    static constexpr int kJarak = 16;

    // The one source of page geometry for painting, rendering and the total height, so these
    // cannot disagree. Pages are 40 to 880 wide and centred. At width 424 with a margin of 12, two
    // 210 by 297 pages are 400 wide and 566 high; they start at 12 and 594, and heightForWidth
    // gives 594 + 566 + 12 = 1172.
    QRect _rect(int i, int w) const
    {
        const int tepi = _tepi(w);
        const int lebar = std::max(40, std::min(w - 2 * tepi, 880));
        const int x = (w - lebar) / 2;
        int y = tepi;
        for (int j = 0; j < i; ++j)
            y += _tinggi(j, lebar) + kJarak;
        return {x, y, lebar, _tinggi(i, lebar)};
    }
    int _tinggi(int i, int lebar) const
    {
        const QSizeF s = _ukuran.value(i);
        // A page without a usable size is laid out in the proportions of A4, which also keeps the
        // division below away from zero.
        if (s.width() <= 0 || s.height() <= 0)
            return int(std::lround(lebar * 297.0 / 210.0));
        return std::max(1, int(std::lround(lebar * s.height() / s.width())));
    }
    // The size in device pixels, used both to request a picture and to judge the one held. A page
    // of 400 by 566 at a ratio of 1.5 needs 600 by 849, so moving to a screen with another ratio
    // makes the pictures count as outdated.
    QSize _ukuranPiksel(QSize logis) const
    {
        const qreal dpr = devicePixelRatioF();
        return {std::max(1, int(std::lround(logis.width() * dpr))),
                std::max(1, int(std::lround(logis.height() * dpr)))};
    }

    // The part of this widget visible in the scroll area's viewport.
    QRect _terlihat() const
    {
        // Once QScrollArea has taken this widget, the parent is the viewport. Scrolled down by 300
        // in a view 600 high, the result starts at y = 300 and is 600 high. Before that there is
        // no parent and the whole widget counts as visible.
        const QWidget *vp = parentWidget();
        if (!vp)
            return rect();
        return QRect(mapFrom(vp, QPoint(0, 0)), vp->size()).intersected(rect());
    }

    QCoro::Task<void> _buka(QByteArray pdf)
    {
        QPointer<PanelHalaman> hidup(this);
        QCoro::Task<std::unique_ptr<DokumenPdf>> tugas =
            bukaDokumenPdf(std::move(pdf), batasBuka(), programPekerja(), this);
        std::unique_ptr<DokumenPdf> dok = co_await std::move(tugas);
        // The preview may have been closed during the wait. Members are then off limits, and the
        // document just opened is released together with this frame.
        if (!hidup)
            co_return;
        if (!dok) {
            _tandaiGagal();
            co_return;
        }
        _dok = std::move(dok);
        _siapkan();
    }

    // The document is open and has pages.
    void _siapkan()
    {
        if (_siap || _gagal || !_dok)
            return;
        _siap = true;
        for (int i = 0; i < _dok->jumlahHalaman(); ++i)
            _ukuran.append(_dok->ukuranHalaman(i));
        // This class is local to the source file; a dynamic property lets code elsewhere read the
        // number through QObject::property().
        setProperty("jumlahHalaman", int(_ukuran.size()));
        // The height for a given width has just changed from the placeholder, so the scroll area
        // has to ask for it again.
        updateGeometry();
        _jadwal.start();
        update();
    }

    // Turns the panel into its failed state for good. It is reached when the document does not
    // open or when it stops answering later. Clearing _siap stops _renderBerikut, clearing the
    // sizes leaves nothing to paint, and the guard keeps the message and the callback to a single
    // time.
    void _tandaiGagal()
    {
        if (_gagal)
            return;
        _gagal = true;
        _siap = false;
        _ukuran.clear();
        _gambar.clear();
        updateGeometry();
        update();
        _putar->hide();
        setProperty("gagal", true);
        _pesan = new PesanKosong(QStringLiteral("broken_image"), QStringLiteral("File tidak bisa ditampilkan"),
                                 QStringLiteral("Isinya bukan dokumen PDF yang bisa dibaca."), {}, 24, this);
        _pesan->setObjectName(QStringLiteral("pratinjauPdf.gagal"));
        // A child made after its parent is already visible stays hidden until it is shown
        // explicitly.
        _pesan->show();
        _tataPutar();
        if (_takTerbaca)
            _takTerbaca();
    }

    // Centres the spinner and the message on the visible part and not on the whole column. It
    // therefore has to run again after each scroll or resize, or they would move away with the
    // pages.
    void _tataPutar()
    {
        const QRect v = _terlihat();
        const QSize s = _putar->sizeHint();
        _putar->setGeometry(QRect(v.center() - QPoint(s.width() / 2, s.height() / 2), s));
        _putar->raise();
        if (_pesan) {
            const int lebar = std::min(v.width(), 420);
            const int tinggi = std::min(v.height(), _pesan->heightForWidth(lebar) > 0 ? _pesan->heightForWidth(lebar)
                                                                                      : _pesan->sizeHint().height());
            _pesan->setGeometry(QRect(v.center() - QPoint(lebar / 2, tinggi / 2), QSize(lebar, tinggi)));
        }
    }

    // Draws the first page in view whose picture is missing or of another size, then comes back
    // for the next one; drops the pictures of pages well out of view.
    void _renderBerikut()
    {
        // Only one drawing is under way at a time. A run turned away here is not lost, because
        // _gambarHalaman starts the timer again when its picture has arrived.
        if (!_siap || _menggambar)
            return;
        const QRect v = _terlihat();
        // One view height is added above and below. With 1000 to 1600 visible, pages touching 400
        // to 2200 keep their pictures and are also drawn ahead, in document order; the others give
        // theirs up, which bounds the memory used by a long document.
        const QRect dekat = v.adjusted(0, -v.height(), 0, v.height());
        std::optional<int> berikut;
        for (int i = 0; i < int(_ukuran.size()); ++i) {
            const QRect r = _rect(i, width());
            if (!r.intersects(dekat)) {
                _gambar.remove(i);
                continue;
            }
            const QImage g = _gambar.value(i);
            if (!berikut && (g.isNull() || g.size() != _ukuranPiksel(r.size())))
                berikut = i;
        }
        if (!berikut) {
            _putar->hide();
            // QHash returns its keys in no fixed order, so they are sorted before being published;
            // with the first three pages held the property reads 0, 1, 2.
            QList<int> ada = _gambar.keys();
            std::sort(ada.begin(), ada.end());
            QVariantList daftar;
            for (int i : ada)
                daftar.append(i);
            setProperty("tergambar", daftar);
            return;
        }
        _putar->show();
        _tataPutar();
        // The size is fixed when the request is made. If the panel is resized meanwhile, the
        // picture arrives in the old size and the next run finds the mismatch and asks again.
        QCoro::Task<void> t = _gambarHalaman(*berikut, _ukuranPiksel(_rect(*berikut, width()).size()));
        Q_UNUSED(t);
    }

    QCoro::Task<void> _gambarHalaman(int i, QSize piksel)
    {
        QPointer<PanelHalaman> hidup(this);
        // Set before the first suspension and cleared as soon as the answer is in, so a timer
        // firing in between cannot start a second drawing.
        _menggambar = true;
        QCoro::Task<std::optional<QImage>> tugas = _dok->gambar(i, piksel);
        std::optional<QImage> g = co_await std::move(tugas);
        if (!hidup)
            co_return;
        _menggambar = false;
        // No value means the document itself failed and ends the whole preview, whereas a null
        // image below concerns this page alone.
        if (!g) {
            _tandaiGagal(); // the document stopped answering
            co_return;
        }
        // The blank picture has exactly the size that was asked for, so it passes the size check
        // in _renderBerikut and the loop moves on to the next page.
        if (g->isNull()) {
            // An unreadable page stays blank rather than being asked for again and again.
            g = QImage(piksel, QImage::Format_ARGB32_Premultiplied);
            g->fill(Qt::white);
        }
        _gambar.insert(i, *g);
        update(_rect(i, width()));
        _jadwal.start();
    }

    std::function<void()> _takTerbaca;
    // Null until _buka succeeds. _gambarHalaman uses it without a check and relies on _siap, which
    // is set only when it is there.
    std::unique_ptr<DokumenPdf> _dok;
    // Page sizes by page index, filled in one go by _siapkan. Only their proportions matter for
    // the layout here. Empty while opening and after a failure.
    QList<QSizeF> _ukuran;
    // Holds entries only for pages near the view, so a look-up for any other page gives a null
    // image.
    QHash<int, QImage> _gambar;
    IndikatorPutar *_putar = nullptr;
    PesanKosong *_pesan = nullptr;
    QTimer _jadwal;
    bool _siap = false;
    bool _gagal = false;
    bool _menggambar = false; // a page is being drawn
};

// The PDF mark of the header.
class IkonPdf final : public QWidget {
public:
    explicit IkonPdf(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setFixedSize(28, 28);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        lukisIkonMaterial(p, QRectF(rect()), QStringLiteral("picture_as_pdf"), Tok::aktif().bahaya, 26);
    }
};

// ---------------------------------------------------------------------------------------------
// The dialog

class PratinjauPdf final : public QWidget {
public:
    PratinjauPdf(QByteArray pdf, QString judul, QString namaBerkas, DialogMotion &dialog)
        : _pdf(std::move(pdf))
        , _judul(std::move(judul))
        , _nama(std::move(namaBerkas))
        , _dialog(&dialog)
    {
        setObjectName(QStringLiteral("pratinjauPdf"));
        setProperty("sibuk", false);

        auto *akar = new QVBoxLayout(this);
        akar->setContentsMargins(0, 0, 0, 0);
        akar->setSpacing(0);

        _kepala = new QWidget(this);
        auto *kepala = new QHBoxLayout(_kepala);
        kepala->setSpacing(12);
        kepala->addWidget(new IkonPdf(_kepala), 0, Qt::AlignVCenter);
        auto *kolom = new QVBoxLayout;
        kolom->setSpacing(2);
        auto *teksJudul = new TeksTema(_judul, GayaTeksTema::dengan(16, 600, &Tok::teks), _kepala);
        teksJudul->setObjectName(QStringLiteral("pratinjauPdf.judul"));
        // An ignored width lets a long title be squeezed by the layout instead of pushing the
        // buttons out of the header.
        teksJudul->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        auto *teksNama = new TeksTema(_nama, GayaTeksTema::dengan(12.5, 400, &Tok::teksRedup), _kepala);
        teksNama->setObjectName(QStringLiteral("pratinjauPdf.nama"));
        teksNama->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        kolom->addWidget(teksJudul);
        kolom->addWidget(teksNama);
        kepala->addLayout(kolom, 1);

        QPointer<PratinjauPdf> hidup(this);
        auto simpan = [hidup] {
            if (hidup)
                hidup->_simpan();
        };
        auto cetak = [hidup] {
            if (hidup)
                hidup->_cetak();
        };
        // Wide and narrow buttons both exist from the start and share the same two callbacks;
        // _terapkanTata only switches which pair is visible. _setSibuk can therefore address all
        // four without null checks.
        _simpanLebar =
            new Tombol(QStringLiteral("Simpan PDF"), simpan, _kepala, GayaTombol::garis(), QStringLiteral("download"));
        _simpanLebar->setObjectName(QStringLiteral("pratinjauPdf.simpan"));
        _cetakLebar =
            new Tombol(QStringLiteral("Cetak"), cetak, _kepala, GayaTombol::bawaan(), QStringLiteral("print"));
        _cetakLebar->setObjectName(QStringLiteral("pratinjauPdf.cetak"));
        _simpanSempit =
            new IkonBulat(QStringLiteral("share"), QStringLiteral("Bagikan / simpan PDF"), simpan, false, _kepala);
        _simpanSempit->setObjectName(QStringLiteral("pratinjauPdf.simpanIkon"));
        _cetakSempit = new IkonBulat(QStringLiteral("print"), QStringLiteral("Cetak"), cetak, true, _kepala);
        _cetakSempit->setObjectName(QStringLiteral("pratinjauPdf.cetakIkon"));
        _tutup = new IkonBulat(
            QStringLiteral("close"), QStringLiteral("Tutup"),
            [hidup] {
                if (hidup && hidup->_dialog)
                    hidup->_dialog->tutup();
            },
            false, _kepala);
        _tutup->setObjectName(QStringLiteral("pratinjauPdf.tutup"));
        for (QWidget *w : {static_cast<QWidget *>(_simpanLebar), static_cast<QWidget *>(_simpanSempit),
                           static_cast<QWidget *>(_cetakLebar), static_cast<QWidget *>(_cetakSempit),
                           static_cast<QWidget *>(_tutup)})
            kepala->addWidget(w, 0, Qt::AlignVCenter);
        akar->addWidget(_kepala);
        akar->addWidget(new GarisTipis(this));

        // Saving and printing need a document that can be read.
        _panel = new PanelHalaman(_pdf, [hidup] {
            if (hidup) {
                hidup->_terbaca = false;
                // The busy state is passed back unchanged; the call is there to work out again
                // whether the buttons are enabled, now that _terbaca is false.
                hidup->_setSibuk(hidup->_sibuk);
            }
        });
        _gulir = new QScrollArea(this);
        _gulir->setObjectName(QStringLiteral("pratinjauPdf.gulir"));
        _gulir->setFrameShape(QFrame::NoFrame);
        _gulir->setWidgetResizable(true);
        _gulir->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        _gulir->viewport()->setAutoFillBackground(false);
        _gulir->setAutoFillBackground(false);
        // Reparents the panel to the viewport, which _terlihat depends on. As the widget is
        // resizable, it follows the viewport's width and its height comes from heightForWidth.
        _gulir->setWidget(_panel);
        // Has to come after setWidget(), which switches the automatic background fill on; left on,
        // it would cover the background that this dialog paints itself.
        _panel->setAutoFillBackground(false);
        akar->addWidget(_gulir, 1);

        _terapkanTata();
    }

    QSize sizeHint() const override
    {
        // A narrow window is filled completely. Otherwise 24 stays free on each side within fixed
        // bounds: a window of 1280 by 800 gives 980 by 752, the width being held at its upper
        // bound.
        const QSize jendela = _ukuranJendela();
        if (Layar::sempitLebar(jendela.width()))
            return jendela;
        return {std::clamp(jendela.width() - 48, 360, 980), std::clamp(jendela.height() - 48, 420, 1000)};
    }
    QSize minimumSizeHint() const override { return {1, 1}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const qreal radius = _sempit ? 0 : 20;
        QPainterPath bentuk;
        bentuk.addRoundedRect(QRectF(rect()), radius, radius);
        p.setClipPath(bentuk);
        p.fillRect(rect(), t.permukaan);
        // Everything from the top of the scroll area down gets the page background, including the
        // strip kept free under it in the wide layout. The clip path rounds both fills alike.
        p.fillRect(QRect(0, _gulir->y(), width(), height() - _gulir->y()), t.latarHalaman);
    }
    void resizeEvent(QResizeEvent *e) override
    {
        QWidget::resizeEvent(e);
        _terapkanTata();
        _penuhkan();
    }
    void moveEvent(QMoveEvent *e) override
    {
        QWidget::moveEvent(e);
        _terapkanTata();
        _penuhkan();
    }

private:
    // Before the dialog has a parent, window() returns the widget itself, which says nothing about
    // the room around it; the parent's size and then its own serve as substitutes.
    QSize _ukuranJendela() const
    {
        const QWidget *jendela = window();
        if (jendela && jendela != this)
            return jendela->size();
        return parentWidget() ? parentWidget()->size() : size();
    }

    // Narrow: the whole screen, whatever room the dialog presenter keeps round it.
    void _penuhkan()
    {
        QWidget *induk = parentWidget();
        if (!_sempit || !induk)
            return;
        // setGeometry() brings on the resize and move events that call this method again. The
        // comparison ends that recursion once the geometry fits.
        if (geometry() != induk->rect())
            setGeometry(induk->rect());
    }

    void _terapkanTata()
    {
        const bool sempit = Layar::sempitLebar(_ukuranJendela().width());
        // _sempit starts out false, so a wide window would look unchanged on the first call and
        // both pairs of buttons would stay visible. _tertata forces that first pass.
        const bool berubah = sempit != _sempit || !_tertata;
        _sempit = sempit;
        _tertata = true;
        setProperty("sempit", _sempit);
        if (!berubah)
            return;
        _simpanLebar->setVisible(!_sempit);
        _cetakLebar->setVisible(!_sempit);
        _simpanSempit->setVisible(_sempit);
        _cetakSempit->setVisible(_sempit);
        // The desktop has no safe-area inset at the top.
        if (_sempit)
            _kepala->layout()->setContentsMargins(16, 10, 8, 10);
        else
            _kepala->layout()->setContentsMargins(24, 18, 16, 16);
        // The scroll bar stops above the rounded bottom corner of the sized dialog.
        layout()->setContentsMargins(0, 0, 0, _sempit ? 0 : 20);
        update();
    }

    void _setSibuk(bool sibuk)
    {
        _sibuk = sibuk;
        setProperty("sibuk", sibuk);
        // Both conditions have to hold, so the end of a save or print does not bring the buttons
        // back for a document that turned out to be unreadable.
        const bool aktif = !sibuk && _terbaca;
        _simpanLebar->setEnabled(aktif);
        _cetakLebar->setEnabled(aktif);
        _simpanSempit->setEnabled(aktif);
        _cetakSempit->setEnabled(aktif);
        _simpanSempit->setWarnaIkon(aktif ? std::nullopt : std::optional<WarnaTema>(WarnaTema(&Tok::teksRedup)));
        _cetakSempit->setAktif(aktif);
        _cetakSempit->setWarnaIkon(aktif ? std::nullopt : std::optional<WarnaTema>(WarnaTema(&Tok::teksRedup)));
    }

    QCoro::Task<void> _cetak()
    {
        if (_sibuk || !_terbaca)
            co_return;
        QPointer<PratinjauPdf> hidup(this);
        _setSibuk(true);
        try {
            // A copy of the service is kept in this frame, so replacing it through setPencetak
            // during the wait does not destroy the function object whose coroutine is still
            // running.
            PencetakPdf f = pencetak() ? pencetak() : PencetakPdf(&cetakBawaan);
            QCoro::Task<void> tugas = f(window(), _pdf, _nama);
            co_await std::move(tugas);
        } catch (...) {
            // A failing print service is not shown; the buttons come back.
        }
        if (hidup)
            hidup->_setSibuk(false);
    }

public:
    // The page the preview was opened for.
    void setHalaman(QPointer<QWidget> halaman) { _halaman = std::move(halaman); }

private:
    QCoro::Task<void> _simpan()
    {
        if (_sibuk || !_terbaca)
            co_return;
        // The window outlives the dialog: the notice goes there, for the page the preview was
        // opened from.
        QPointer<QWidget> host(_halaman && _halaman->window() == window() ? _halaman.data() : window());
        QPointer<PratinjauPdf> hidup(this);
        _setSibuk(true);
        const QByteArray pdf = _pdf;
        const QString nama = _nama;
        // Both values stay empty when the user cancels, and then nothing is announced. Otherwise
        // one of them is set: the saved path or the error text.
        std::optional<QString> hasil;
        std::optional<QString> galat;
        try {
            QCoro::Task<std::optional<QString>> tugas = simpanPdfSebagai(host, pdf, nama);
            hasil = co_await std::move(tugas);
        } catch (const GagalSimpan &e) {
            galat = e.pesan;
        } catch (const std::exception &e) {
            galat = QString::fromLocal8Bit(e.what());
        }
        // Depends on the host alone, so the result is announced even if the preview was closed
        // while the file was being written.
        if (host) {
            if (hasil)
                kabarPdfTersimpan(host, *hasil, QStringLiteral("PDF"));
            else if (galat)
                snack::tampil(host, QStringLiteral("Gagal menyimpan: ") % *galat, snack::Jenis::galat);
        }
        if (hidup)
            hidup->_setSibuk(false);
    }

    QByteArray _pdf;
    QString _judul;
    QString _nama;
    QPointer<DialogMotion> _dialog;
    QPointer<QWidget> _halaman;
    // True for the whole length of a save or a print. Both check it on entry, so neither starts
    // while the other is running.
    bool _sibuk = false;
    bool _terbaca = true; // the bytes are a PDF with pages
    bool _sempit = false;
    bool _tertata = false;
    QWidget *_kepala = nullptr;
    Tombol *_simpanLebar = nullptr;
    Tombol *_cetakLebar = nullptr;
    IkonBulat *_simpanSempit = nullptr;
    IkonBulat *_cetakSempit = nullptr;
    IkonBulat *_tutup = nullptr;
    QScrollArea *_gulir = nullptr;
    PanelHalaman *_panel = nullptr;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Names and paths

QString denganEkstensi(const QString &nama, const QString &ekstensi)
{
    // Only the name is lowered for the comparison, so `ekstensi` must be lower case and come
    // without the dot. With "pdf", "Laporan.PDF" stays as it is, "laporan" becomes "laporan.pdf"
    // and "data.txt" becomes "data.txt.pdf".
    const QString akhiran = QLatin1Char('.') % ekstensi;
    if (nama.toLower().endsWith(akhiran))
        return nama;
    return nama % akhiran;
}

QString folderSimpanAwal()
{
    const QString terakhir = preferensi().value(QLatin1String(kKunciFolderSimpan)).toString();
    // The remembered folder may have been deleted or its drive removed since, so it counts only
    // while it exists. If the download folder is missing too, the result is empty and pilihBawaan
    // sets no start folder.
    if (!terakhir.isEmpty() && QFileInfo(terakhir).isDir())
        return terakhir;
    return folderUnduhan();
}

QString folderUnduhan()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return {};
    return folder;
}

// Windows and macOS can point out the file inside its folder. The general desktop command cannot
// select anything, so there the folder is opened instead. Explorer expects backslashes, hence the
// conversion.
PerintahBuka perintahBukaFolder(const QString &pathBerkas)
{
#if defined(Q_OS_WIN)
    return {QStringLiteral("explorer"), {QStringLiteral("/select,"), QDir::toNativeSeparators(pathBerkas)}};
#elif defined(Q_OS_MACOS)
    return {QStringLiteral("open"), {QStringLiteral("-R"), pathBerkas}};
#else
    return {QStringLiteral("xdg-open"), {QFileInfo(pathBerkas).absolutePath()}};
#endif
}

// Asks the file manager over D-Bus on Linux, since that call can select the file, and falls back
// to `mulai` with a command. On other platforms the D-Bus part is not compiled and the command is
// used directly.
QCoro::Task<void> tunjukkanBerkas(QString pathBerkas, MulaiPerintah mulai)
{
#if defined(Q_OS_LINUX)
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        const QString layanan = QStringLiteral("org.freedesktop.FileManager1");
        QDBusMessage m = QDBusMessage::createMethodCall(layanan, QStringLiteral("/org/freedesktop/FileManager1"),
                                                        layanan, QStringLiteral("ShowItems"));
        m << QStringList{QUrl::fromLocalFile(QFileInfo(pathBerkas).absoluteFilePath()).toString(QUrl::FullyEncoded)}
          << QString();
        // A file manager started for the call may take a moment; one that never answers must
        // not leave the user without a folder.
        const QDBusMessage jawaban = co_await bus.asyncCall(m, 5000);
        // An error and the time-out after 5000 ms also come back as messages, but of another type.
        // Only a real reply counts as shown; everything else goes on to the command below.
        if (jawaban.type() == QDBusMessage::ReplyMessage)
            co_return;
    }
#endif
    if (mulai)
        mulai(perintahBukaFolder(pathBerkas));
    co_return;
}

QCoro::Task<bool> cetakKePrinter(QPrinter &printer, QByteArray pdf)
{
    // Printing to a PDF file writes the original bytes, so text and vectors stay as they are and
    // no page is turned into a picture. If a step fails before commit(), QSaveFile leaves a file
    // already at that path untouched.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        QSaveFile berkas(printer.outputFileName());
        if (!berkas.open(QIODevice::WriteOnly) || berkas.write(pdf) != pdf.size())
            co_return false;
        co_return berkas.commit();
    }
    if (pohon_pdf::berulang(pdf))
        co_return false;
    QCoro::Task<std::unique_ptr<DokumenPdf>> tugas = bukaDokumenPdf(std::move(pdf), batasBuka(), programPekerja());
    const std::unique_ptr<DokumenPdf> dok = co_await std::move(tugas);
    if (!dok)
        co_return false;
    QPainter p;
    if (!p.begin(&printer))
        co_return false;
    // Pages are rendered at most at 300 dpi: enough for paper, small enough for memory.
    const qreal dpi = std::min(300, printer.resolution());
    for (int i = 0; i < dok->jumlahHalaman(); ++i) {
        if (i > 0 && !printer.newPage())
            break;
        const QSizeF titik = dok->ukuranHalaman(i);
        const QRectF halaman = printer.pageLayout().paintRectPixels(printer.resolution());
        // The sheet has already been started at this point, so a page without a size comes out
        // blank and the pages after it keep their places.
        if (titik.isEmpty())
            continue;
        // A very large page is drawn at a lower resolution, within the bounds of a page raster.
        const double lebar = titik.width() * dpi / 72.0;
        const double tinggi = titik.height() * dpi / 72.0;
        // The strictest of three factors: no enlargement, the longer side within its bound, and
        // the area within its bound. Scaling both sides by s changes the area by s squared, hence
        // the root: a page with four times the permitted pixels gets 0.5.
        const double skala = std::min({1.0, kompres::batasSisiHalaman / std::max(lebar, tinggi),
                                       std::sqrt(double(kompres::batasPikselHalaman) / (lebar * tinggi))});
        auto sisi = [skala](double v) {
            // When scaled down, sides are rounded towards zero, as rounding up could pass the
            // bound just met. A very thin page still keeps one pixel.
            return std::max(1, skala < 1 ? int(std::floor(v * skala)) : int(std::lround(v)));
        };
        const QSize piksel(sisi(lebar), sisi(tinggi));
        QCoro::Task<std::optional<QImage>> gambarTugas = dok->gambar(i, piksel);
        const std::optional<QImage> gambarAda = co_await std::move(gambarTugas);
        if (!gambarAda) {
            p.end();
            co_return false; // the document stopped answering
        }
        const QImage &gambar = *gambarAda;
        if (gambar.isNull())
            continue;
        // Fits the page into the printable area without distortion and centres it. The painter's
        // origin is the corner of that area, so only its size is used. A 595 by 842 page in an
        // area of 4800 by 6600 becomes about 4664 by 6600, with 68 free on either side.
        QSizeF tujuan = titik.scaled(halaman.size(), Qt::KeepAspectRatio);
        QRectF r(QPointF(0, 0), tujuan);
        r.moveCenter(QRectF(QPointF(0, 0), halaman.size()).center());
        p.drawImage(r, gambar);
    }
    co_return p.end();
}

// ---------------------------------------------------------------------------------------------
// Saving and the notice

QCoro::Task<std::optional<QString>> simpanPdfSebagai(QWidget *konteks, QByteArray pdf, QString namaSaran)
{
    return simpanBerkasSebagai(konteks, std::move(pdf), std::move(namaSaran), QStringLiteral("pdf"),
                               QStringLiteral("PDF"));
}

// Asks for a target, writes the bytes and remembers the folder. Gives the path written, or nullopt
// when the user cancels. A failed write throws GagalSimpan, which reaches the caller at its
// co_await.
QCoro::Task<std::optional<QString>> simpanBerkasSebagai(QWidget *konteks, QByteArray isi, QString namaSaran,
                                                        QString ekstensi, QString labelJenis)
{
    PermintaanSimpan m;
    m.folderAwal = folderSimpanAwal();
    m.namaSaran = namaBerkasAman(namaSaran, ekstensi);
    m.labelJenis = labelJenis;
    m.ekstensi = ekstensi;
    m.tombol = QStringLiteral("Simpan");
    PemilihSimpan f = pemilih() ? pemilih() : PemilihSimpan(&pilihBawaan);
    QCoro::Task<std::optional<QString>> tugas = f(konteks, m);
    const std::optional<QString> dipilih = co_await std::move(tugas);
    if (!dipilih || dipilih->isEmpty())
        co_return std::nullopt;
    // A name may be typed without its extension, so it is completed after the choice. The path
    // returned is this one and can differ from what the picker gave.
    const QString path = denganEkstensi(*dipilih, ekstensi);
    QSaveFile berkas(path);
    // A folder where no temporary file can be made (a shared folder) is written in place.
    berkas.setDirectWriteFallback(true);
    if (!berkas.open(QIODevice::WriteOnly))
        throw GagalSimpan(berkas.errorString());
    // A short write counts as a failure. The reason is read before cancelWriting(), so the message
    // belongs to the write itself.
    if (berkas.write(isi) != isi.size()) {
        const QString alasan = berkas.errorString();
        berkas.cancelWriting();
        throw GagalSimpan(alasan);
    }
    // The data takes its final name only here, so an error on a full disk may show up at this step
    // and has to be reported like a failed write.
    if (!berkas.commit())
        throw GagalSimpan(berkas.errorString());
    // Reached only after a successful commit, so a failed or cancelled save does not change the
    // folder that folderSimpanAwal offers next time.
    preferensi().setValue(QLatin1String(kKunciFolderSimpan), QFileInfo(path).absolutePath());
    co_return path;
}

QWidget *kabarPdfTersimpan(QWidget *host, const QString &path, const QString &jenis)
{
    if (!host)
        return nullptr;
    QWidget *jendela = host->window();
    // A window shows one notice at a time. The old one gives up its name before it is closed, so
    // cariKabar can find only the new one even if the old object lasts a little longer.
    if (KabarTersimpan *lama = cariKabar(jendela)) {
        lama->setObjectName(QString());
        lama->tutupSegera();
    }
    auto *kabar = new KabarTersimpan(
        jendela, jenis % QStringLiteral(" disimpan: ") % path, QStringLiteral("Buka Folder"),
        [path] { bukaFolder(path); }, QStringLiteral("kabarTersimpan.bukaFolder"));
    // Told for a page (not the whole window): it goes when that page is left.
    if (host != jendela)
        kabar->ikutiHalaman(host);
    return kabar;
}

// Works like kabarPdfTersimpan, but the caller supplies the whole text and the button opens the
// file itself instead of its folder.
QWidget *kabarBerkasTersimpan(QWidget *host, const QString &teks, const QString &path)
{
    if (!host)
        return nullptr;
    QWidget *jendela = host->window();
    if (KabarTersimpan *lama = cariKabar(jendela)) {
        lama->setObjectName(QString());
        lama->tutupSegera();
    }
    auto *kabar = new KabarTersimpan(
        jendela, teks, QStringLiteral("Buka"), [path] { bukaBerkas(path); }, QStringLiteral("kabarTersimpan.buka"));
    // A notice raised for a page follows that page; one raised for the window itself has no page
    // to follow.
    if (host != jendela)
        kabar->ikutiHalaman(host);
    return kabar;
}

// Names Explorer on every platform, so a caller has to check that the program exists, as
// bukaBerkasBawaan does.
PerintahBuka perintahBukaBerkas(const QString &pathBerkas)
{
    return {QStringLiteral("explorer"), {QDir::toNativeSeparators(pathBerkas)}};
}

QWidget *kabarSekarang(const QWidget *konteks)
{
    return konteks ? cariKabar(konteks->window()) : nullptr;
}

// For this and the setters below, an empty function brings the built-in version back. The change
// counts from the next use; a save already waiting for its picker keeps the copy it took.
void setPemilihSimpan(PemilihSimpan f)
{
    pemilih() = std::move(f);
}
void setPembukaFolder(PembukaFolder f)
{
    pembuka() = std::move(f);
}
void setPembukaBerkas(PembukaFolder f)
{
    pembukaBerkas() = std::move(f);
}
void setPencetak(PencetakPdf f)
{
    pencetak() = std::move(f);
}
void setBatasBukaPdf(std::chrono::milliseconds batas)
{
    // Zero or a negative time restores the default of 15 seconds, so no document is opened with a
    // limit that has already run out.
    batasBuka() = batas.count() > 0 ? batas : kBatasBukaBawaan;
}
void setProgramPekerjaPdf(std::optional<QString> program)
{
    // Passing nullopt goes back to the program named by programPekerjaPdf().
    programDiatur() = std::move(program);
}

// ---------------------------------------------------------------------------------------------
// The dialog

QCoro::Task<void> pratinjauPdf(QWidget *konteks, QByteArray pdf, QString judul, QString namaBerkas)
{
    // The page may be gone before the dialog is built or a file is saved. The weak pointer then
    // reads null, and _simpan announces its result on the window instead.
    QPointer<QWidget> halaman(konteks);
    // Everything is captured by value, so the builder depends on no local of this function at the
    // moment tampilDialog calls it.
    std::function<QWidget *(DialogMotion &)> bangun = [pdf, judul, namaBerkas, halaman](DialogMotion &d) -> QWidget * {
        auto *p = new PratinjauPdf(pdf, judul, namaBerkas, d);
        p->setHalaman(halaman);
        return p;
    };
    QCoro::Task<std::optional<QVariant>> tugas = tampilDialog(konteks, std::move(bangun), true);
    // Waits for the dialog's task to end and drops its result, as the preview has no answer to
    // give.
    co_await std::move(tugas);
}

} // namespace pratinjau_pdf

} // namespace lotwise
