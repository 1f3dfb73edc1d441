/*
 * Shrinks an image or a PDF until it fits a target size, walking down a ladder of falling
 * resolution and JPEG quality. An image is decoded and encoded again; a PDF has its pages drawn,
 * turned into JPEGs and written as a new PDF of pictures. Pages are drawn by QtPdf, on a private
 * thread pool or in a helper process that answers over standard output; both ends of that protocol
 * are here. The same helper can open a document for display. Waits on the pool or the helper have
 * a time limit, and a pass or conversation that misses it is not used again.
 */
#include "services/kompres_berkas.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFutureInterface>
#include <QFutureWatcher>
#include <QImageReader>
#include <QImageWriter>
#include <QMutex>
#include <QPainter>
#include <QPdfDocument>
#include <QProcess>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent>
#include <QtEndian>

#include <QCoroFuture>
#include <QCoroSignal>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

#include "utils/pohon_pdf.h"

namespace lotwise {

namespace {

const QString kMimePdf = QStringLiteral("application/pdf");
const QString kMimeJpeg = QStringLiteral("image/jpeg");

// Texts carried by GagalKompres. The text of a GagalRaster does not get this far: halamanLangkah
// drops it and throws kPdfTidakTerbaca in its place.
const QString kTidakBisaDikompres = QStringLiteral("Jenis file ini tidak bisa dikompres.");
const QString kGambarTidakTerbaca = QStringLiteral("Gambar tidak bisa dibaca.");
const QString kPdfTidakDidukung = QStringLiteral("Perangkat ini belum bisa membaca halaman PDF untuk dikompres.");
const QString kPdfTidakTerbaca =
    QStringLiteral("PDF tidak bisa dibaca untuk dikompres (mungkin terkunci kata sandi atau rusak).");
const QString kPdfKosong = QStringLiteral("PDF tidak berisi halaman.");
const QString kHalamanTerlaluBesar = QStringLiteral("Halaman PDF terlalu besar untuk dikompres.");
const QString kGambarTerlaluBesar = QStringLiteral("Gambar terlalu besar untuk dikompres.");

// A page that could not be rasterised or converted.
class GagalRaster : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// ---- QtPdf rasteriser

// Calls into QtPdf run on this pool, never on the global one, which the application waits for
// when it ends. The pool is never destroyed: a call that is stuck inside the library keeps its
// worker, and nothing waits for it.
QThreadPool &poolPdf()
{
    static QThreadPool *const pool = [] {
        auto *p = new QThreadPool;
        // Up to three stuck calls still leave a worker for later jobs. With four stuck, new jobs
        // stay queued and their waits end by the time limit.
        p->setMaxThreadCount(4);
        return p;
    }();
    return *pool;
}

// The result of a job, or nothing when it did not finish within `batas` (it goes on alone).
template <typename T> QCoro::Task<std::optional<T>> dalamBatasWaktu(QFuture<T> future, std::chrono::milliseconds batas)
{
    QFutureWatcher<T> pengamat;
    // The listener is set up before setFuture, the order QFutureWatcher asks for, so that a job
    // already done still reports its end.
    auto selesai = qCoro(&pengamat, &QFutureWatcherBase::finished, batas);
    pengamat.setFuture(future);
    const std::optional<std::tuple<>> tepat = co_await std::move(selesai);
    if (!tepat)
        co_return std::nullopt;
    // The job has finished, so result() does not block here; it rethrows an exception the job
    // ended with.
    co_return future.result();
}

// An open document, touched by one job at a time.
struct DokumenQtPdf {
    // Declared before dok on purpose of order: members are destroyed in reverse, so the device
    // outlives the document that reads from it.
    QBuffer buffer;
    QPdfDocument dok;
    int halaman = 0;
};

// Opens the document; nothing when QtPdf reports any error.
std::shared_ptr<DokumenQtPdf> bukaDokumen(const QByteArray &pdf)
{
    auto d = std::make_shared<DokumenQtPdf>();
    d->buffer.setData(pdf);
    d->buffer.open(QIODevice::ReadOnly);
    d->dok.load(&d->buffer);
    // A locked or damaged document ends here as null. PutaranQtPdf then throws on the first page
    // asked for, and the helper answers 'X' to its requests.
    if (d->dok.status() != QPdfDocument::Status::Ready || d->dok.error() != QPdfDocument::Error::None)
        return nullptr;
    d->halaman = d->dok.pageCount();
    return d;
}

// The outcome of drawing one page. A default-built value, as from `return {}`, means failure: no
// page and Gagal. The page is set just when the state is Baik.
struct HasilRender {
    enum class Keadaan { Baik, Gagal, TerlaluBesar };
    std::optional<RasterHalaman> halaman;
    Keadaan keadaan = Keadaan::Gagal;
};

// Whether a page raster of lebar × tinggi pixels stays within the bounds.
bool dalamBatasRaster(double lebar, double tinggi)
{
    // Worked in double so that the product of two large sides cannot overflow an integer. Only
    // upper bounds are tested: zero and negative sides pass, so callers rule those out themselves.
    return std::isfinite(lebar * tinggi) && lebar <= kompres::batasSisiHalaman && tinggi <= kompres::batasSisiHalaman &&
           lebar * tinggi <= double(kompres::batasPikselHalaman);
}

// Page `halaman` drawn at `ukuran` pixels (within the bounds) as RGBA rows.
HasilRender rasterHalaman(QPdfDocument &dok, int halaman, QSize ukuran)
{
    const QImage gambar = dok.render(halaman, ukuran);
    if (gambar.isNull())
        return {};
    // This format fixes the byte order R, G, B, A in memory whatever the platform, which is the
    // order that rgbDariRgba and the helper protocol rely on.
    const QImage rgba = gambar.convertToFormat(QImage::Format_RGBA8888);
    RasterHalaman r;
    r.lebar = rgba.width();
    r.tinggi = rgba.height();
    r.rgba.resize(qsizetype(r.lebar) * r.tinggi * 4);
    // Copied by scan line, so that r.rgba is packed at width × 4 bytes a row whatever the image's
    // own stride. A page of 1275 × 1650 pixels takes 8,415,000 bytes.
    for (int y = 0; y < r.tinggi; ++y)
        std::copy_n(rgba.constScanLine(y), qsizetype(r.lebar) * 4, r.rgba.data() + qsizetype(y) * r.lebar * 4);
    return {std::move(r), HasilRender::Keadaan::Baik};
}

HasilRender renderHalaman(QPdfDocument &dok, int halaman, int dpi)
{
    // Page sizes are in points of 1/72 inch: 612 × 792 points at 150 dpi become 1275 × 1650
    // pixels. A side that rounds to nothing is raised to one pixel, and a page with an empty size
    // fails.
    const QSizeF titik = dok.pagePointSize(halaman);
    if (titik.isEmpty())
        return {};
    // Measured before anything is allocated: a page of 200 × 200 inches is a valid PDF.
    const double lebar = std::max(1.0, std::round(titik.width() * dpi / 72.0));
    const double tinggi = std::max(1.0, std::round(titik.height() * dpi / 72.0));
    if (!dalamBatasRaster(lebar, tinggi))
        return {std::nullopt, HasilRender::Keadaan::TerlaluBesar};
    // Converted to int only after the bounds test, since casting a double beyond the range of int
    // is undefined.
    return rasterHalaman(dok, halaman, QSize(int(lebar), int(tinggi)));
}

// One pass: the document is opened once, on a worker of the PDF pool, and each page rendered
// there, one job at a time. The pass is used from one coroutine, one page at a time, so the
// document is never touched by two jobs at once, except by a job left behind after its time
// limit, after which the pass asks for nothing more. The document is closed on the pool as well:
// on this thread, closing it could wait for the library's lock held by a job left behind.
class PutaranQtPdf final : public PutaranRaster {
public:
    PutaranQtPdf(const QByteArray &pdf, int dpi, std::chrono::milliseconds batasWaktu)
        : _pdf(pdf)
        , _dpi(dpi)
        , _batasWaktu(batasWaktu)
    {
    }

    // After a missed limit _dok is already null, so no closing job is queued; the job left behind
    // holds the last reference. Otherwise the reference is moved into the job, so the document is
    // destroyed on the pool.
    ~PutaranQtPdf() override
    {
        if (_dok)
            poolPdf().start([d = std::move(_dok)]() mutable { d.reset(); });
    }

    QCoro::Task<std::optional<RasterHalaman>> berikut() override
    {
        if (_tertinggal)
            throw GagalRaster("dokumen tidak menjawab");
        if (!_dibuka) {
            // Set before the wait, so that opening is tried once. After a failure later calls find
            // no document and throw again.
            _dibuka = true;
            // The job has its own share of the bytes, which costs no copy, and can therefore go on
            // after this pass is destroyed.
            auto buka = [pdf = _pdf] { return bukaDokumen(pdf); };
            QFuture<std::shared_ptr<DokumenQtPdf>> kerja = QtConcurrent::run(&poolPdf(), std::move(buka));
            QCoro::Task<std::optional<std::shared_ptr<DokumenQtPdf>>> tunggu = dalamBatasWaktu(kerja, _batasWaktu);
            std::optional<std::shared_ptr<DokumenQtPdf>> dok = co_await std::move(tunggu);
            // Two kinds of nothing: no outer value means the limit was missed, a null pointer
            // inside it means QtPdf refused the document. Both leave _dok null and throw below.
            _tertinggal = !dok;
            if (dok)
                _dok = std::move(*dok);
        }
        if (!_dok)
            throw GagalRaster("dokumen tidak terbuka");
        if (_berikutnya >= _dok->halaman)
            co_return std::nullopt;
        // Advanced before drawing, so that a call after a failed page goes on to the next one
        // instead of repeating it.
        const int halaman = _berikutnya++;
        // The shared pointer in the job keeps the document alive while the page is drawn, even if
        // the pass is dropped during the wait.
        auto render = [d = _dok, halaman, dpi = _dpi] { return renderHalaman(d->dok, halaman, dpi); };
        QFuture<HasilRender> kerja = QtConcurrent::run(&poolPdf(), std::move(render));
        QCoro::Task<std::optional<HasilRender>> tunggu = dalamBatasWaktu(kerja, _batasWaktu);
        std::optional<HasilRender> hasil = co_await std::move(tunggu);
        if (!hasil) {
            _tertinggal = true;
            _dok.reset(); // the job left behind holds the document until it ends, if ever
            throw GagalRaster("halaman tidak menjawab");
        }
        if (hasil->keadaan == HasilRender::Keadaan::TerlaluBesar)
            throw HalamanTerlaluBesar("halaman terlalu besar");
        if (hasil->keadaan != HasilRender::Keadaan::Baik)
            throw GagalRaster("halaman tidak terbaca");
        co_return std::move(hasil->halaman);
    }

private:
    QByteArray _pdf;
    int _dpi;
    std::chrono::milliseconds _batasWaktu;
    std::shared_ptr<DokumenQtPdf> _dok;
    int _berikutnya = 0;
    bool _dibuka = false;
    bool _tertinggal = false;
};

// ---- QtPdf in a helper process

constexpr int kKepalaJawaban = 9; // kind and two numbers
constexpr std::chrono::milliseconds kSelaPekerja(100);

// The conversation with one helper process, shared by its owner and a read under way, so that
// the owner may go (killing the process) while an answer is awaited: the read then sees the
// process ended and gives up.
struct SambunganPekerja {
    std::unique_ptr<QProcess> proses;
    // Bytes received and not yet taken as an answer. It may hold part of one, or the start of the
    // next, so it is kept between reads.
    QByteArray terima;
    // Once true it stays true: questions and answers can no longer be paired, so berikut and
    // gambar send nothing more.
    bool rusak = false;

    SambunganPekerja() { ++jumlahHidup(); }
    ~SambunganPekerja()
    {
        hentikan();
        --jumlahHidup();
    }
    SambunganPekerja(const SambunganPekerja &) = delete;
    SambunganPekerja &operator=(const SambunganPekerja &) = delete;

    // Conversations not yet over (tests wait for them to end).
    static std::atomic<int> &jumlahHidup()
    {
        static std::atomic<int> n = 0;
        return n;
    }

    // Starts `program` and hands it the document.
    void mulai(const QString &program, const QStringList &argumen, const QByteArray &pdf)
    {
        proses = std::make_unique<QProcess>();
        // The helper's error output goes to this process's own, which keeps its messages out of
        // the answers read from standard output.
        proses->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        proses->start(program, argumen);
        // The length goes first, as eight big-endian bytes, and then the document, the order
        // layaniPekerjaPdf reads them in. A document of 300 bytes starts with 00 00 00 00 00 00 01
        // 2C. start() does not wait for the process; QProcess buffers what is written and sends it
        // as the event loop runs.
        QByteArray panjang(8, '\0');
        qToBigEndian<qint64>(pdf.size(), panjang.data());
        proses->write(panjang);
        proses->write(pdf);
    }

    // Kills the process; a read under way sees it ended when it next looks.
    void hentikan()
    {
        if (proses && proses->state() != QProcess::NotRunning) {
            proses->kill();
            // Blocks this thread for at most five seconds, so that the process is normally gone
            // before its QProcess is destroyed.
            proses->waitForFinished(5000);
        }
    }
};

// Returns once the process has more to read or has ended, or after `batas`. Resumed once from
// a future, never from a queued signal that could still be delivered after it went on.
QCoro::Task<void> tungguData(QProcess *proses, std::chrono::milliseconds batas)
{
    // Copies of the interface share one state, so the three sources below finish the same future.
    // Whichever comes first resumes the coroutine; the others find it finished and do nothing.
    QFutureInterface<void> janji;
    janji.reportStarted();
    QFuture<void> selesai = janji.future();
    // The context object of both connections and the timer. It is destroyed with the coroutine
    // frame, which cuts them off, so a process used for many waits does not gather listeners.
    auto penjaga = std::make_unique<QObject>();
    auto akhiri = [janji]() mutable {
        if (!janji.isFinished())
            janji.reportFinished();
    };
    QObject::connect(proses, &QIODevice::readyRead, penjaga.get(), akhiri);
    QObject::connect(proses, &QProcess::finished, penjaga.get(), akhiri);
    QTimer::singleShot(batas, penjaga.get(), akhiri);
    co_await selesai;
}

// The next answer, or nothing when none came complete within `batas` or the process ended (or
// sent what no helper sends); then the process is killed and the conversation is over.
QCoro::Task<std::optional<kompres::JawabanPekerja>> bacaJawaban(std::shared_ptr<SambunganPekerja> s,
                                                                std::chrono::milliseconds batas)
{
    QElapsedTimer jam;
    jam.start();
    // The plain pointer stays valid across the waits because `s`, held in this coroutine's frame,
    // owns the process.
    QProcess *const proses = s->proses.get();
    for (;;) {
        // Looked at again on each round, since the owner may have closed the conversation while
        // this coroutine was suspended.
        if (s->rusak)
            co_return std::nullopt;
        // Reading and parsing come before the tests for time and process end, so an answer that is
        // complete counts even if the helper has just exited or the limit has just passed.
        s->terima += proses->readAllStandardOutput();
        kompres::JawabanPekerja j;
        const kompres::BacaPekerja hasil = kompres::ambilJawabanPekerja(s->terima, j);
        if (hasil == kompres::BacaPekerja::Lengkap)
            co_return j;
        // The limit covers the whole answer, not the gap between two pieces. After 29.95 s of a 30
        // s limit, the next wait is 50 ms instead of 100. An ended process with bytes still unread
        // gets another round to hand them over.
        const auto sisa = batas - std::chrono::milliseconds(jam.elapsed());
        if (hasil == kompres::BacaPekerja::Rusak ||
            (proses->state() == QProcess::NotRunning && proses->bytesAvailable() == 0) ||
            sisa <= std::chrono::milliseconds(0)) {
            s->rusak = true;
            s->hentikan();
            co_return std::nullopt;
        }
        // Looks again at least every tenth of a second, so that a process that ended is seen.
        QCoro::Task<void> ada = tungguData(proses, std::min(sisa, kSelaPekerja));
        co_await std::move(ada);
    }
}

// Whether `program` is an executable file; once per `dilaporkan`, logs that it is missing.
bool adaPekerja(const QString &program, bool &dilaporkan, const char *gantinya)
{
    // An empty name means that no helper is wanted, as with qtPdf(), so nothing is logged.
    if (program.isEmpty())
        return false;
    const QFileInfo info(program);
    if (info.isFile() && info.isExecutable())
        return true;
    if (!dilaporkan) {
        dilaporkan = true;
        qWarning("PDF helper %s not found: %s in this process", qUtf8Printable(QDir::toNativeSeparators(program)),
                 gantinya);
    }
    return false;
}

// One pass in a process of its own: started with the first page asked for, given the document,
// then asked for one page at a time. A process that does not answer within the limit, or ends,
// is killed and fails the pass; the pass kills it when it is dropped. Nothing of it outlives the
// pass, so a document that hangs the library cannot touch the next one.
class PutaranPekerjaPdf final : public PutaranRaster {
public:
    PutaranPekerjaPdf(const QString &program, const QByteArray &pdf, int dpi, std::chrono::milliseconds batasWaktu)
        : _program(program)
        , _pdf(pdf)
        , _dpi(dpi)
        , _batasWaktu(batasWaktu)
    {
    }

    QCoro::Task<std::optional<RasterHalaman>> berikut() override
    {
        // The process starts with the first question, so the limit on the first answer also covers
        // starting the program, sending the document and opening it.
        if (!_sambungan) {
            _sambungan = std::make_shared<SambunganPekerja>();
            _sambungan->mulai(_program, {QString::number(_dpi)}, _pdf);
        }
        if (_sambungan->rusak)
            throw GagalRaster("pekerja tidak menjawab");
        _sambungan->proses->write("n", 1);
        QCoro::Task<std::optional<kompres::JawabanPekerja>> baca = bacaJawaban(_sambungan, _batasWaktu);
        std::optional<kompres::JawabanPekerja> jawaban = co_await std::move(baca);
        if (!jawaban)
            throw GagalRaster("pekerja tidak menjawab");
        // 'H' carries a page, 'E' says that there are no more and 'B' that the page is over the
        // bounds. The default takes in 'X', a document that did not open, and 'G', a page that
        // could not be drawn.
        switch (jawaban->jenis) {
        case 'H':
            co_return std::move(jawaban->halaman);
        case 'E':
            co_return std::nullopt;
        case 'B':
            throw HalamanTerlaluBesar("halaman terlalu besar");
        default:
            throw GagalRaster("halaman tidak terbaca");
        }
    }

private:
    QString _program;
    QByteArray _pdf;
    int _dpi;
    std::chrono::milliseconds _batasWaktu;
    std::shared_ptr<SambunganPekerja> _sambungan;
};

// A document shown through its own helper process, which ends with it.
class DokumenPdfPekerja final : public DokumenPdf {
public:
    // The sizes come from the 'D' answer given at opening, so the page count and page sizes are
    // known without asking the process again.
    DokumenPdfPekerja(std::shared_ptr<SambunganPekerja> sambungan, QList<QSizeF> ukuran,
                      std::chrono::milliseconds batas)
        : _sambungan(std::move(sambungan))
        , _ukuran(std::move(ukuran))
        , _batas(batas)
    {
    }
    ~DokumenPdfPekerja() override
    {
        // Flag first, then kill. A gambar still waiting holds its own reference to the
        // conversation, which therefore outlives this object, and gives up at its next look.
        _sambungan->rusak = true;
        _sambungan->hentikan();
    }

    int jumlahHalaman() const override { return int(_ukuran.size()); }
    // An index out of range gives a default QSizeF, which is not a valid size.
    QSizeF ukuranHalaman(int i) const override { return _ukuran.value(i); }

    // Touches nothing of this object after it awaits: the document may be closed meanwhile.
    QCoro::Task<std::optional<QImage>> gambar(int i, QSize piksel) override
    {
        const std::shared_ptr<SambunganPekerja> s = _sambungan;
        if (s->rusak)
            co_return std::nullopt;
        // A null image means that this page cannot be had at this size, and the conversation goes
        // on. An empty optional means that the conversation is over. Refusing here spares a round
        // trip.
        if (i < 0 || i >= _ukuran.size() || piksel.isEmpty() || !dalamBatasRaster(piksel.width(), piksel.height()))
            co_return QImage();
        // One byte for the request, then page, width and height as big-endian 32-bit numbers. Page
        // 2 at 800 × 600 is sent as 72, 00 00 00 02, 00 00 03 20, 00 00 02 58.
        QByteArray minta(13, '\0');
        minta[0] = 'r';
        qToBigEndian<qint32>(i, minta.data() + 1);
        qToBigEndian<qint32>(piksel.width(), minta.data() + 5);
        qToBigEndian<qint32>(piksel.height(), minta.data() + 9);
        s->proses->write(minta);
        QCoro::Task<std::optional<kompres::JawabanPekerja>> baca = bacaJawaban(s, _batas);
        std::optional<kompres::JawabanPekerja> jawaban = co_await std::move(baca);
        if (!jawaban)
            co_return std::nullopt;
        // The size must match the one asked for, because an answer does not name its page or
        // request.
        if (jawaban->jenis == 'H' && jawaban->halaman.lebar == piksel.width() &&
            jawaban->halaman.tinggi == piksel.height()) {
            const RasterHalaman &h = jawaban->halaman;
            // This QImage only borrows the bytes of `jawaban`, which end with this coroutine;
            // copy() gives the result pixels of its own.
            co_return QImage(reinterpret_cast<const uchar *>(h.rgba.constData()), h.lebar, h.tinggi, h.lebar * 4,
                             QImage::Format_RGBA8888)
                .copy();
        }
        if (jawaban->jenis == 'G' || jawaban->jenis == 'B')
            co_return QImage();
        s->rusak = true; // an answer to another question
        s->hentikan();
        co_return std::nullopt;
    }

private:
    std::shared_ptr<SambunganPekerja> _sambungan;
    QList<QSizeF> _ukuran;
    std::chrono::milliseconds _batas;
};

// A document opened in this process (no helper): drawn here, on the calling thread.
class DokumenPdfDiProses final : public DokumenPdf {
public:
    explicit DokumenPdfDiProses(std::unique_ptr<QPdfDocument> dok)
        : _dok(std::move(dok))
    {
    }
    int jumlahHalaman() const override { return _dok->pageCount(); }
    QSizeF ukuranHalaman(int i) const override { return _dok->pagePointSize(i); }
    // Completes without suspending. A page that cannot be drawn gives a null image, not an empty
    // optional.
    QCoro::Task<std::optional<QImage>> gambar(int i, QSize piksel) override { co_return _dok->render(i, piksel); }

private:
    std::unique_ptr<QPdfDocument> _dok; // with its device as a child
};

// Chooses the kind of pass at each mulai: a helper process when its program is found, else the
// pool of this process. Both kinds give pages in order, then nothing, and report trouble by
// throwing, so halamanLangkah treats them alike.
class RasterQtPdf final : public LayananRasterPdf {
public:
    RasterQtPdf(std::chrono::milliseconds batasWaktu, QString program = {})
        : _batasWaktu(batasWaktu)
        , _program(std::move(program))
    {
    }
    bool tersedia() const override { return true; }
    std::unique_ptr<PutaranRaster> mulai(const QByteArray &pdf, int dpi) override
    {
        if (adaPekerja(_program, _dilaporkan, "PDF pages are rasterised"))
            return std::make_unique<PutaranPekerjaPdf>(_program, pdf, dpi, _batasWaktu);
        return std::make_unique<PutaranQtPdf>(pdf, dpi, _batasWaktu);
    }

private:
    std::chrono::milliseconds _batasWaktu;
    QString _program;
    bool _dilaporkan = false;
};

// A hook run first in the job of bukaPdfDiPekerja; empty unless set. Each job takes a copy when it
// is created, so a later setKaitBukaPdf does not affect jobs already queued.
std::function<void()> &kaitBukaPdf()
{
    static std::function<void()> kait;
    return kait;
}

// The document on its way from the worker to the waiting thread.
struct SerahPdf {
    // Guards both fields below and settles who owns the document: either the worker delivers
    // before `ditinggal` is set and the waiting side takes it, or the worker sees the flag and
    // destroys it itself.
    QMutex kunci;
    bool ditinggal = false; // the waiting thread stopped waiting
    std::unique_ptr<QPdfDocument> dok;
};

// ---- the ladders

QCoro::Task<HasilKompres> kompresGambar(QByteArray bytes, std::function<void(int, int)> kemajuan, QString nama,
                                        qint64 target)
{
    // Read now, because `bytes` is moved into the job below.
    const qint64 ukuranAsli = bytes.size();
    auto kerja = [bytes = std::move(bytes), target]() -> std::pair<std::optional<QByteArray>, bool> {
        // Tested separately so that the user gets the right message: jpegDariGambar gives nothing
        // both for an image that is too large and for one that cannot be read.
        if (kompres::gambarTerlaluBesar(bytes))
            return {std::nullopt, true};
        return {kompres::jpegDariGambar(bytes, target), false};
    };
    auto [jpeg, terlaluBesar] = co_await QtConcurrent::run(std::move(kerja));
    if (kemajuan)
        kemajuan(1, 0);
    if (terlaluBesar)
        throw GagalKompres(kGambarTerlaluBesar);
    if (!jpeg)
        throw GagalKompres(kGambarTidakTerbaca);
    // The ladder hands back its last attempt even when that is still too big, so the size is
    // judged here and can be named in the message.
    if (jpeg->size() > target)
        throw GagalKompres(QStringLiteral("Sudah dikompres maksimal tapi masih %1.").arg(ukuranFile(jpeg->size())));
    co_return HasilKompres{std::move(*jpeg), kompres::gantiEkstensi(nama), kMimeJpeg, ukuranAsli, 1};
}

// The pages of one PDF step; nothing when the running sum passed the step's limit first.
QCoro::Task<std::optional<QList<kompres::HalamanJpeg>>>
halamanLangkah(const QByteArray &pdf, LayananRasterPdf &raster, int indeks, const std::function<bool()> &dibatalkan,
               const std::function<void(int, int)> &kemajuan, qint64 batasJumlah)
{
    const kompres::Langkah langkah = kompres::tanggaPdf().at(indeks);
    // The last step has no smaller one to fall back on. It runs through even when the sum passes
    // the limit, since kompresPdf needs the full size and page count for its message.
    const bool terakhir = indeks == kompres::tanggaPdf().size() - 1;
    std::unique_ptr<PutaranRaster> putaran = raster.mulai(pdf, langkah.ukuran);
    QList<kompres::HalamanJpeg> halaman;
    qint64 jumlah = 0;
    for (;;) {
        std::optional<RasterHalaman> r;
        try {
            QCoro::Task<std::optional<RasterHalaman>> berikut = putaran->berikut();
            r = co_await std::move(berikut);
        } catch (const HalamanTerlaluBesar &) {
            if (terakhir)
                throw GagalKompres(kHalamanTerlaluBesar);
            co_return std::nullopt; // the next step's lower resolution may fit
        } catch (const std::exception &) {
            throw GagalKompres(kPdfTidakTerbaca);
        }
        if (!r)
            break;
        // Asked once for each page received, so a cancel takes effect after the page being drawn,
        // not in the middle of it.
        if (dibatalkan && dibatalkan())
            throw KompresDibatalkan();
        // Copied out first, because *r is moved into the job.
        const int lebar = r->lebar;
        const int tinggi = r->tinggi;
        auto kerja = [r = std::move(*r), q = langkah.kualitas] {
            return kompres::jpegDariRgba(r.lebar, r.tinggi, r.rgba, q);
        };
        QByteArray jpeg = co_await QtConcurrent::run(std::move(kerja));
        if (jpeg.isEmpty())
            throw GagalKompres(kPdfTidakTerbaca);
        // The sum lets a hopeless step stop early. With a limit of 2,000,000 bytes and pages of
        // 300,000, the seventh page brings it to 2,100,000, and the remaining pages of a long
        // document are not drawn at this step.
        jumlah += jpeg.size();
        halaman.append({lebar, tinggi, std::move(jpeg)});
        if (kemajuan)
            kemajuan(int(halaman.size()), indeks);
        if (jumlah > batasJumlah && !terakhir)
            co_return std::nullopt; // dropping the pass stops rasterising
    }
    co_return halaman;
}

// The page tree check runs on a worker; the wait for it looks every tenth of a second whether
// the user cancelled, and gives the file up as unreadable after the same limit as a call into
// QtPdf. Either way the check is told to stop and ends on its own soon after.
constexpr std::chrono::milliseconds kSelaPeriksaPohon(100);
constexpr std::chrono::seconds kBatasPeriksaPohon(30);

QCoro::Task<bool> pohonBerulang(QByteArray bytes, std::function<bool()> dibatalkan)
{
    // Shared with the job, which may still be running after this coroutine has thrown and its
    // frame is gone.
    auto berhenti = std::make_shared<std::atomic<bool>>(false);
    auto periksa = [bytes, berhenti] { return pohon_pdf::berulang(bytes, berhenti.get()); };
    QFuture<std::optional<bool>> kerja = QtConcurrent::run(std::move(periksa));
    QElapsedTimer jam;
    jam.start();
    for (;;) {
        QCoro::Task<std::optional<std::optional<bool>>> tunggu = dalamBatasWaktu(kerja, kSelaPeriksaPohon);
        const std::optional<std::optional<bool>> hasil = co_await std::move(tunggu);
        // The outer optional says whether the check ended within this slice, the inner one whether
        // it reached a verdict. No verdict counts as false, so the file goes on to be rasterised.
        if (hasil)
            co_return hasil->value_or(false);
        if (dibatalkan && dibatalkan()) {
            berhenti->store(true);
            throw KompresDibatalkan();
        }
        if (jam.elapsed() >= std::chrono::milliseconds(kBatasPeriksaPohon).count()) {
            berhenti->store(true);
            throw GagalKompres(kPdfTidakTerbaca);
        }
    }
}

QCoro::Task<HasilKompres> kompresPdf(QByteArray bytes, std::function<bool()> dibatalkan,
                                     std::function<void(int, int)> kemajuan, QString nama, qint64 target,
                                     LayananRasterPdf &raster)
{
    if (!raster.tersedia())
        throw GagalKompres(kPdfTidakDidukung);
    // Done before a page is asked for: a file for which the check returns true is refused without
    // being handed to the rasteriser.
    QCoro::Task<bool> periksa = pohonBerulang(bytes, dibatalkan);
    const bool berulang = co_await std::move(periksa);
    if (berulang)
        throw GagalKompres(kPdfTidakTerbaca);
    const qsizetype langkahTerakhir = kompres::tanggaPdf().size() - 1;
    QByteArray hasil;
    int jumlahHalaman = 0;
    for (int i = 0; i <= langkahTerakhir; ++i) {
        // The limit leaves room for what pdfDariJpeg adds around the JPEGs: page objects,
        // cross-reference table and title. `bytes` goes by reference and is kept alive by this
        // frame while the step is awaited.
        QCoro::Task<std::optional<QList<kompres::HalamanJpeg>>> langkah =
            halamanLangkah(bytes, raster, i, dibatalkan, kemajuan, target - kompres::cadanganPdf);
        std::optional<QList<kompres::HalamanJpeg>> halaman = co_await std::move(langkah);
        // Steps before the last may give nothing; the last either gives its pages or throws. So
        // `hasil` holds a written PDF when the loop ends.
        if (!halaman)
            continue;
        if (halaman->isEmpty())
            throw GagalKompres(kPdfKosong);
        const int dpi = kompres::tanggaPdf().at(i).ukuran;
        jumlahHalaman = int(halaman->size());
        auto tulis = [h = std::move(*halaman), dpi, nama] { return kompres::pdfDariJpeg(h, dpi, nama); };
        hasil = co_await QtConcurrent::run(std::move(tulis));
        // The JPEG sum was only an estimate of the file, so the written size decides. If it is too
        // big the loop goes on, and the next PDF written replaces this one.
        if (hasil.size() <= target)
            break;
    }
    if (hasil.size() > target)
        throw GagalKompres(QStringLiteral("Sudah dikompres maksimal tapi masih %1 (%2 halaman). Pisahkan PDF-nya "
                                          "menjadi beberapa file.")
                               .arg(ukuranFile(hasil.size()))
                               .arg(jumlahHalaman));
    co_return HasilKompres{std::move(hasil), nama, kMimePdf, bytes.size(), jumlahHalaman};
}

// ---- the PDF writer

QByteArray angkaPdf(double v)
{
    // Fixed notation, because PDF numbers have no exponent form; the decimal sign is a point
    // whatever the locale.
    return QByteArray::number(v, 'f', 4);
}

// A text string of the PDF: UTF-16BE with its byte-order mark, in hexadecimal.
QByteArray teksPdf(const QString &s)
{
    QByteArray b("<FEFF");
    // The added 0x10000 makes five digits, and mid(1) drops the leading 1, which keeps the zeros:
    // 'A' is 0x41, becomes 10041 and ends as 0041. Characters beyond 16 bits come as two
    // surrogates, as UTF-16 has them. Hexadecimal also spares escaping brackets and backslashes in
    // a title.
    for (const QChar c : s)
        b += QByteArray::number(c.unicode() | 0x10000, 16).mid(1).toUpper();
    return b + '>';
}

} // namespace

// The percentage saved: 4,000,000 bytes brought down to 1,000,000 give 75. It is negative when the
// result has grown, so 100 bytes that became 120 give -20. An empty original gives 0 instead of a
// division by zero.
int HasilKompres::hemat() const
{
    if (ukuranAsli == 0)
        return 0;
    return int(std::round(100.0 - double(bytes.size()) * 100.0 / double(ukuranAsli)));
}

// The limit is held to 1 … 5 MB and cut by three percent as a margin. For 2 MB that is 2,097,152 ×
// 97 / 100 = 2,034,237 bytes, rounded down.
qint64 targetKompres(int batasMb)
{
    const qint64 mb = std::clamp(batasMb, 1, 5);
    return mb * 1048576 * 97 / 100;
}

QString ukuranFile(qint64 n)
{
    // Kilobytes are rounded up, so that a file with content does not show as 0 KB: 1 byte gives 1
    // KB and 1025 bytes give 2 KB. Negative sizes count as 0. From 1 MB on there is one decimal
    // with a comma: 1,572,864 bytes give "1,5 MB".
    if (n < 1048576)
        return QString::number((std::max<qint64>(n, 0) + 1023) / 1024) + QStringLiteral(" KB");
    return QString::number(double(n) / 1048576.0, 'f', 1).replace(u'.', u',') + QStringLiteral(" MB");
}

std::unique_ptr<LayananRasterPdf> LayananRasterPdf::qtPdf(std::chrono::milliseconds batasWaktu)
{
    // Without a program name adaPekerja answers no, so passes from this service run on the pool of
    // this process.
    return std::make_unique<RasterQtPdf>(batasWaktu);
}

std::unique_ptr<LayananRasterPdf> LayananRasterPdf::qtPdfPekerja(std::chrono::milliseconds batasWaktu,
                                                                 const QString &program)
{
    return std::make_unique<RasterQtPdf>(batasWaktu, program);
}

LayananRasterPdf &LayananRasterPdf::bawaan()
{
    // Built on first use, not at program start: programPekerjaPdf needs the application object to
    // exist. The thirty seconds apply to one wait, for an opening or a page, not to a whole
    // document.
    static RasterQtPdf layanan(std::chrono::seconds(30), programPekerjaPdf());
    return layanan;
}

QString programPekerjaPdf()
{
#ifdef Q_OS_WIN
    const QString nama = QStringLiteral("lotwise-pdf-pekerja.exe");
#else
    const QString nama = QStringLiteral("lotwise-pdf-pekerja");
#endif
    return QDir(QCoreApplication::applicationDirPath()).filePath(nama);
}

// Opens a document on the pool and hands it over to the calling thread, or gives null when it
// cannot be opened, has no pages or takes longer than `batas`. The caller's thread needs a running
// event loop to be resumed.
QCoro::Task<std::unique_ptr<QPdfDocument>> bukaPdfDiPekerja(QByteArray pdf, std::chrono::milliseconds batas)
{
    QThread *const tujuan = QThread::currentThread();
    auto serah = std::make_shared<SerahPdf>();
    auto buka = [pdf, tujuan, serah, kait = kaitBukaPdf()] {
        if (kait)
            kait();
        auto dok = std::make_unique<QPdfDocument>();
        // A child of the document, so that moveToThread takes the buffer along and both are
        // destroyed together.
        auto *buffer = new QBuffer(dok.get());
        buffer->setData(pdf);
        buffer->open(QIODevice::ReadOnly);
        dok->load(buffer);
        if (dok->status() != QPdfDocument::Status::Ready || dok->error() != QPdfDocument::Error::None ||
            dok->pageCount() < 1)
            return false;
        // Moved from here, its current thread, and only while someone still waits for it.
        const QMutexLocker kunci(&serah->kunci);
        // Nobody waits any more, so the document is destroyed here, still in the thread it belongs
        // to.
        if (serah->ditinggal)
            return false;
        dok->moveToThread(tujuan);
        serah->dok = std::move(dok);
        return true;
    };
    QFuture<bool> kerja = QtConcurrent::run(&poolPdf(), std::move(buka));
    QCoro::Task<std::optional<bool>> tunggu = dalamBatasWaktu(kerja, batas);
    // The outcome of the wait is ignored on purpose: `serah` decides, under its lock. A document
    // delivered between the end of the limit and the lock below is still taken.
    co_await std::move(tunggu);
    const QMutexLocker kunci(&serah->kunci);
    serah->ditinggal = true;
    co_return std::move(serah->dok);
}

QCoro::Task<std::unique_ptr<DokumenPdf>> bukaDokumenPdf(QByteArray pdf, std::chrono::milliseconds batas,
                                                        QString program, QObject *pemilik)
{
    static bool dilaporkan = false;
    if (!adaPekerja(program, dilaporkan, "PDF documents are shown")) {
        QCoro::Task<std::unique_ptr<QPdfDocument>> buka = bukaPdfDiPekerja(std::move(pdf), batas);
        std::unique_ptr<QPdfDocument> dok = co_await std::move(buka);
        if (!dok)
            co_return std::unique_ptr<DokumenPdf>();
        co_return std::make_unique<DokumenPdfDiProses>(std::move(dok));
    }
    auto sambungan = std::make_shared<SambunganPekerja>();
    // No resolution is passed: the requests used here, 'd' and 'r', do not need it, since 'r'
    // brings its own pixel size.
    sambungan->mulai(program, {}, pdf);
    // Ends the helper with its owner, even during the wait below. The pointer is weak because the
    // connection would otherwise keep the conversation, and with it the process, alive for as long
    // as the owner. The connection goes when the QProcess does.
    if (pemilik)
        QObject::connect(pemilik, &QObject::destroyed, sambungan->proses.get(),
                         [s = std::weak_ptr<SambunganPekerja>(sambungan)] {
                             if (const std::shared_ptr<SambunganPekerja> hidup = s.lock()) {
                                 hidup->rusak = true;
                                 hidup->hentikan();
                             }
                         });
    sambungan->proses->write("d", 1);
    QCoro::Task<std::optional<kompres::JawabanPekerja>> baca = bacaJawaban(sambungan, batas);
    std::optional<kompres::JawabanPekerja> jawaban = co_await std::move(baca);
    // A document without pages counts as not opened, just as in bukaPdfDiPekerja.
    if (!jawaban || jawaban->jenis != 'D' || jawaban->ukuran.isEmpty())
        co_return std::unique_ptr<DokumenPdf>(); // the process ends with the conversation
    co_return std::make_unique<DokumenPdfPekerja>(std::move(sambungan), std::move(jawaban->ukuran), batas);
}

void setKaitBukaPdf(std::function<void()> kait)
{
    kaitBukaPdf() = std::move(kait);
}

bool tungguPekerjaPdf(int ms)
{
    QElapsedTimer jam;
    jam.start();
    // Conversations are released by coroutines that this thread's event loop resumes, so events
    // must be processed here; plain sleeping would wait for something that could not happen.
    while (SambunganPekerja::jumlahHidup() > 0 && jam.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    // The pool gets what is left of the time. A negative remainder is raised to 0, because
    // waitForDone takes -1 as no limit at all. True means that both the pool and the conversations
    // are done.
    return poolPdf().waitForDone(int(std::max<qint64>(0, ms - jam.elapsed()))) && SambunganPekerja::jumlahHidup() == 0;
}

QCoro::Task<HasilKompres> kompresBerkas(QByteArray bytes, std::function<bool()> dibatalkan,
                                        std::function<void(int halaman, int langkah)> kemajuan, QString mime,
                                        QString nama, qint64 target, LayananRasterPdf *raster)
{
    // The MIME type decides the path, not the content or the name. A null `raster` means the
    // shared default service.
    if (mime == kMimePdf) {
        LayananRasterPdf &layanan = raster ? *raster : LayananRasterPdf::bawaan();
        QCoro::Task<HasilKompres> pdf =
            kompresPdf(std::move(bytes), std::move(dibatalkan), std::move(kemajuan), std::move(nama), target, layanan);
        HasilKompres hasil = co_await std::move(pdf);
        co_return hasil;
    }
    // An image is done in one job, so `dibatalkan` is not passed on and progress is reported once.
    if (mime.startsWith(u"image/")) {
        QCoro::Task<HasilKompres> gambar =
            kompresGambar(std::move(bytes), std::move(kemajuan), std::move(nama), target);
        HasilKompres hasil = co_await std::move(gambar);
        co_return hasil;
    }
    throw GagalKompres(kTidakBisaDikompres);
}

namespace kompres {

namespace {

// Reads exactly n bytes, in pieces of at most 1 MiB, as fread may return fewer than asked for.
// False means that the input ended or failed first, with part of the buffer filled. For n = 0 it
// is true without reading.
bool bacaPenuh(char *data, qint64 n)
{
    while (n > 0) {
        const size_t dibaca = std::fread(data, 1, size_t(std::min<qint64>(n, 1 << 20)), stdin);
        if (dibaca == 0)
            return false;
        data += dibaca;
        n -= qint64(dibaca);
    }
    return true;
}

void tulisJawaban(char jenis, int lebar, int tinggi, const QByteArray &rgba = {})
{
    // The header ambilJawabanPekerja expects: the kind in byte 0, then two big-endian numbers at 1
    // and 5. 'H' uses them as width and height, 'D' puts the page count in the first, and the
    // other kinds send zeros.
    char kepala[kKepalaJawaban];
    kepala[0] = jenis;
    qToBigEndian<qint32>(lebar, kepala + 1);
    qToBigEndian<qint32>(tinggi, kepala + 5);
    std::fwrite(kepala, 1, sizeof kepala, stdout);
    if (!rgba.isEmpty())
        std::fwrite(rgba.constData(), 1, size_t(rgba.size()), stdout);
    // Standard output to a pipe is buffered in full. Without the flush a short answer would stay
    // here, and the other side would wait until its limit and kill the process.
    std::fflush(stdout);
}

} // namespace

int layaniPekerjaPdf(int dpi)
{
#ifdef Q_OS_WIN
    // In text mode Windows would change line ends and take byte 1A as the end of input, which
    // would corrupt both the document and the pixels.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    char panjang[8];
    if (!bacaPenuh(panjang, 8))
        return 1;
    const qint64 n = qFromBigEndian<qint64>(panjang);
    // A negative length or one above 2 GiB is refused before memory is reserved for it.
    if (n < 0 || n > (qint64(1) << 31))
        return 1;
    QByteArray pdf(qsizetype(n), Qt::Uninitialized);
    if (!bacaPenuh(pdf.data(), n))
        return 1;
    // With this variable set the helper takes the document and then answers nothing, which drives
    // the other side into its time limit.
    if (qEnvironmentVariableIsSet("LOTWISE_PDF_PEKERJA_MACET"))
        for (;;)
            QThread::sleep(1);
    // A document that does not open does not end the process: page and size requests are then
    // answered with 'X', which keeps to one answer per question.
    const std::shared_ptr<DokumenQtPdf> dok = bukaDokumen(pdf);
    auto jawabRender = [](const HasilRender &h) {
        if (h.keadaan == HasilRender::Keadaan::Baik)
            tulisJawaban('H', h.halaman->lebar, h.halaman->tinggi, h.halaman->rgba);
        else
            tulisJawaban(h.keadaan == HasilRender::Keadaan::TerlaluBesar ? 'B' : 'G', 0, 0);
    };
    int berikutnya = 0;
    char minta = 0;
    // The loop ends, with exit code 0, when the other side closes the pipe and there is no further
    // request byte.
    while (std::fread(&minta, 1, 1, stdin) == 1) {
        if (minta == 'n') {
            if (!dok)
                tulisJawaban('X', 0, 0);
            else if (berikutnya >= dok->halaman)
                tulisJawaban('E', 0, 0);
            else
                jawabRender(renderHalaman(dok->dok, berikutnya++, dpi));
        } else if (minta == 'd') {
            if (!dok) {
                tulisJawaban('X', 0, 0);
                continue;
            }
            // Held to the count the reader accepts. A longer list would be refused there as a
            // broken answer, so a longer document shows its first pages only.
            const int jumlah = std::min(dok->halaman, batasHalamanPekerja);
            QByteArray ukuran(qsizetype(jumlah) * 8, '\0');
            // Sizes travel as whole hundredths of a point: 595.276 is sent as 59528 and read back
            // as 595.28. The clamp uses the bound the reader checks, and a size that is not finite
            // is sent as 0.
            auto seratus = [](qreal titik) {
                return std::isfinite(titik)
                           ? qint32(std::clamp(std::lround(titik * 100), 0L, long(batasTitikPekerja) * 100))
                           : 0;
            };
            for (int i = 0; i < jumlah; ++i) {
                const QSizeF s = dok->dok.pagePointSize(i);
                qToBigEndian<qint32>(seratus(s.width()), ukuran.data() + qsizetype(i) * 8);
                qToBigEndian<qint32>(seratus(s.height()), ukuran.data() + qsizetype(i) * 8 + 4);
            }
            tulisJawaban('D', jumlah, 0, ukuran);
        } else if (minta == 'r') {
            char angka[12];
            // The three numbers must follow their request byte. If the input ends between them the
            // request cannot be answered, and the helper stops.
            if (!bacaPenuh(angka, 12))
                return 1;
            const qint32 halaman = qFromBigEndian<qint32>(angka);
            const qint32 lebar = qFromBigEndian<qint32>(angka + 4);
            const qint32 tinggi = qFromBigEndian<qint32>(angka + 8);
            if (!dok)
                tulisJawaban('X', 0, 0);
            else if (halaman < 0 || halaman >= dok->halaman || lebar < 1 || tinggi < 1)
                tulisJawaban('G', 0, 0);
            else if (!dalamBatasRaster(lebar, tinggi))
                tulisJawaban('B', 0, 0);
            else
                jawabRender(rasterHalaman(dok->dok, halaman, QSize(lebar, tinggi)));
        } else {
            // An unknown byte means that the two sides are out of step, and the bytes after it
            // could not be told apart from requests.
            return 1;
        }
    }
    return 0;
}

// Takes one answer from the front of `terima`. Kurang and Rusak leave both arguments as they were,
// so the caller can add bytes and try again after Kurang; Lengkap removes exactly the bytes of
// that answer and keeps what follows.
BacaPekerja ambilJawabanPekerja(QByteArray &terima, JawabanPekerja &jawaban)
{
    if (terima.size() < kKepalaJawaban)
        return BacaPekerja::Kurang;
    const char jenis = terima.at(0);
    const qint32 a = qFromBigEndian<qint32>(terima.constData() + 1);
    const qint32 b = qFromBigEndian<qint32>(terima.constData() + 5);
    qsizetype isi = 0;
    switch (jenis) {
    case 'H':
        // Checked on the header alone, so a broken size is refused at once instead of being waited
        // for. An accepted 800 × 600 page needs 9 + 1,920,000 bytes in all.
        if (a < 1 || b < 1 || !dalamBatasRaster(a, b))
            return BacaPekerja::Rusak;
        isi = qsizetype(a) * b * 4;
        break;
    case 'D':
        if (a < 0 || a > batasHalamanPekerja)
            return BacaPekerja::Rusak;
        isi = qsizetype(a) * 8;
        break;
    // These kinds are the header alone; their numbers are not looked at.
    case 'E':
    case 'B':
    case 'G':
    case 'X':
        break;
    default:
        return BacaPekerja::Rusak;
    }
    if (terima.size() < kKepalaJawaban + isi)
        return BacaPekerja::Kurang;
    // Filled in a local first, so that `jawaban` is untouched when a size in the list turns out to
    // be out of range.
    JawabanPekerja j;
    j.jenis = jenis;
    const char *const data = terima.constData() + kKepalaJawaban;
    if (jenis == 'H') {
        j.halaman.lebar = a;
        j.halaman.tinggi = b;
        j.halaman.rgba = QByteArray(data, isi);
    } else if (jenis == 'D') {
        j.ukuran.reserve(a);
        for (qint32 i = 0; i < a; ++i) {
            const qint32 w = qFromBigEndian<qint32>(data + qsizetype(i) * 8);
            const qint32 h = qFromBigEndian<qint32>(data + qsizetype(i) * 8 + 4);
            if (w < 0 || h < 0 || w > batasTitikPekerja * 100 || h > batasTitikPekerja * 100)
                return BacaPekerja::Rusak;
            j.ukuran.append(QSizeF(w / 100.0, h / 100.0));
        }
    }
    terima.remove(0, kKepalaJawaban + isi);
    jawaban = std::move(j);
    return BacaPekerja::Lengkap;
}

// Steps for images: the longer side in pixels and the JPEG quality. jpegDariGambar tries them in
// order and stops at the first that fits, so they must run from best to smallest.
const QList<Langkah> &tanggaGambar()
{
    static const QList<Langkah> t{{2400, 82}, {2000, 72}, {1600, 65}, {1280, 58}, {1024, 50}};
    return t;
}

// Steps for PDFs: here the first number is a resolution in dpi. A page of 612 × 792 points goes
// from 1275 × 1650 pixels at the first step down to 612 × 792 at the last.
const QList<Langkah> &tanggaPdf()
{
    static const QList<Langkah> t{{150, 72}, {130, 62}, {110, 55}, {96, 48}, {80, 42}, {72, 35}};
    return t;
}

QString gantiEkstensi(const QString &nama)
{
    const qsizetype titik = nama.lastIndexOf(u'.');
    // A dot in first place starts a hidden file's name, not an extension: ".foto" becomes
    // ".foto.jpg", while "a.b.png" becomes "a.b.jpg". A name without a dot just gets the ending.
    return (titik > 0 ? nama.left(titik) : nama) + QStringLiteral(".jpg");
}

bool gambarTerlaluBesar(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader pembaca(&buffer);
    // The reader gets the size without decoding the pixels. When the format does not tell it, the
    // answer is false, and the allocation limit in gambarTegak is what bounds the decoding.
    const QSize s = pembaca.size();
    return s.isValid() && qint64(s.width()) * s.height() > batasPikselGambar;
}

QImage gambarTegak(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader pembaca(&buffer);
    // Turns the picture as its orientation tag says. The JPEG written later does not carry that
    // tag, so without this a photo taken sideways would stay on its side.
    pembaca.setAutoTransform(true);
    pembaca.setAllocationLimit(batasAlokasiGambarMb);
    const QSize s = pembaca.size();
    if (s.isValid() && qint64(s.width()) * s.height() > batasPikselGambar)
        return {};
    return pembaca.read();
}

QImage gambarLangkah(const QImage &tegak, int sisi)
{
    QImage g = tegak;
    // Only shrinks, and by the longer side: 4000 × 3000 at 2400 becomes 2400 × 1800. Scaling
    // starts from the full picture at each step, so blur does not add up down the ladder.
    if (std::max(g.width(), g.height()) > sisi)
        g = g.width() >= g.height() ? tegak.scaledToWidth(sisi, Qt::SmoothTransformation)
                                    : tegak.scaledToHeight(sisi, Qt::SmoothTransformation);
    // JPEG has no transparency. Painting on white makes clear areas white instead of whatever
    // colour lies under them.
    if (g.hasAlphaChannel()) {
        QImage putih(g.size(), QImage::Format_RGB32);
        putih.fill(Qt::white);
        QPainter p(&putih);
        p.drawImage(0, 0, g);
        p.end();
        g = std::move(putih);
    }
    return g;
}

QByteArray jpeg(const QImage &gambar, int kualitas)
{
    QByteArray hasil;
    QBuffer buffer(&hasil);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter penulis(&buffer, "jpeg");
    penulis.setQuality(kualitas);
    if (!penulis.write(gambar))
        return {};
    return hasil;
}

std::optional<QByteArray> jpegDariGambar(const QByteArray &bytes, qint64 target, int *langkah)
{
    const QImage tegak = gambarTegak(bytes);
    if (tegak.isNull())
        return std::nullopt;
    QByteArray hasil;
    const QList<Langkah> &tangga = tanggaGambar();
    for (qsizetype i = 0; i < tangga.size(); ++i) {
        // The picture is decoded once and encoded anew for each step. A step that fails to encode
        // gives empty bytes and the ladder goes on. If none fits, the last attempt is returned
        // although it is over the target, and the caller must check the size.
        hasil = jpeg(gambarLangkah(tegak, tangga[i].ukuran), tangga[i].kualitas);
        if (langkah)
            *langkah = int(i);
        if (!hasil.isEmpty() && hasil.size() <= target)
            break;
    }
    if (hasil.isEmpty())
        return std::nullopt;
    return hasil;
}

QImage rgbDariRgba(int lebar, int tinggi, const QByteArray &rgba)
{
    if (lebar <= 0 || tinggi <= 0)
        return {};
    QImage g(lebar, tinggi, QImage::Format_RGB888);
    if (g.isNull())
        return {};
    g.fill(Qt::white);
    // Bounded by the pixels actually present: when `rgba` is too short the rest of the picture
    // keeps the white it was filled with, and surplus bytes are ignored.
    const qsizetype jumlah = std::min(qsizetype(lebar) * tinggi, rgba.size() / 4);
    const auto *p = reinterpret_cast<const uchar *>(rgba.constData());
    for (qsizetype k = 0; k < jumlah; ++k, p += 4) {
        // The row is looked up through scanLine because rows of three-byte pixels are padded to a
        // multiple of four: a width of 3 takes 9 bytes in a row of 12.
        uchar *q = g.scanLine(int(k / lebar)) + (k % lebar) * 3;
        const int a = p[3];
        // Lays the colour over white by its alpha: black at alpha 128 gives (0 × 128 + 255 × 127)
        // / 255 = 127. Opaque pixels are copied as they are.
        for (int c = 0; c < 3; ++c)
            q[c] = a == 255 ? p[c] : uchar((p[c] * a + 255 * (255 - a)) / 255);
    }
    return g;
}

QByteArray jpegDariRgba(int lebar, int tinggi, const QByteArray &rgba, int kualitas)
{
    const QImage g = rgbDariRgba(lebar, tinggi, rgba);
    return g.isNull() ? QByteArray() : jpeg(g, kualitas);
}

QByteArray pdfDariJpeg(const QList<HalamanJpeg> &halaman, int dpi, const QString &judul)
{
    // Objects: 1 catalog, 2 page tree, 3 document information, then per page its page,
    // content stream and image.
    QByteArray pdf("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    QList<qsizetype> posisi;
    // An object's number is its place in `posisi`, so the calls must come in the order of the
    // numbers that other objects refer to. The offset is noted before the object is added.
    auto objek = [&](const QByteArray &isi) {
        posisi.append(pdf.size());
        pdf += QByteArray::number(posisi.size()) + " 0 obj\n" + isi + "\nendobj\n";
    };
    const auto nomor = [](qsizetype n) { return QByteArray::number(n); };

    // Each page takes three numbers in a row from 4 on, so the kids can be listed before the pages
    // are written: the third page, i = 2, is object 10, with its content in 11 and its image in
    // 12.
    QByteArray anak;
    for (qsizetype i = 0; i < halaman.size(); ++i)
        anak += nomor(4 + i * 3) + " 0 R ";
    objek("<< /Type /Catalog /Pages 2 0 R >>");
    objek("<< /Type /Pages /Kids [" + anak.trimmed() + "] /Count " + nomor(halaman.size()) + " >>");
    objek("<< /Title " + teksPdf(judul) + " /Producer (Lotwise) >>");
    for (qsizetype i = 0; i < halaman.size(); ++i) {
        const HalamanJpeg &h = halaman[i];
        // Pixels back to points, so the page keeps its printed size whatever step was used: 1275
        // pixels at 150 dpi are 612 points again. `dpi` must be the one the pages were drawn at.
        const QByteArray lebar = angkaPdf(h.lebar * 72.0 / dpi);
        const QByteArray tinggi = angkaPdf(h.tinggi * 72.0 / dpi);
        const qsizetype isi = 5 + i * 3;
        const qsizetype gambar = 6 + i * 3;
        objek("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + lebar + ' ' + tinggi +
              "] /Resources << /XObject << /Im0 " + nomor(gambar) + " 0 R >> >> /Contents " + nomor(isi) + " 0 R >>");
        // PDF draws an image into a square of one unit; the matrix stretches that square over the
        // whole page.
        const QByteArray gambaran = "q " + lebar + " 0 0 " + tinggi + " 0 0 cm /Im0 Do Q";
        objek("<< /Length " + nomor(gambaran.size()) + " >>\nstream\n" + gambaran + "\nendstream");
        // The JPEG bytes go in unchanged, since DCTDecode is JPEG itself. The declared three
        // colours of 8 bits and the pixel size must match them, which holds for pages from
        // jpegDariRgba, encoded from RGB888.
        objek("<< /Type /XObject /Subtype /Image /Width " + nomor(h.lebar) + " /Height " + nomor(h.tinggi) +
              " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /DCTDecode /Length " + nomor(h.jpeg.size()) +
              " >>\nstream\n" + h.jpeg + "\nendstream");
    }
    // Noted before the table is added, because startxref must give the offset at which the table
    // begins.
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + nomor(posisi.size() + 1) + "\n0000000000 65535 f \n";
    // Readers find an entry by its position, so each must be exactly 20 bytes: ten digits, a
    // space, five digits, a space, the letter, a space and the line end. Entry 0, written above,
    // heads the list of free objects, hence the + 1 in both counts.
    for (const qsizetype p : posisi)
        pdf += QByteArray::number(p).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + nomor(posisi.size() + 1) + " /Root 1 0 R /Info 3 0 R >>\nstartxref\n" + nomor(xref) +
           "\n%%EOF\n";
    return pdf;
}

} // namespace kompres

} // namespace lotwise
