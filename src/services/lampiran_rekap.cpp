/*
 * Turns the files picked for the recap into page images, and throws GagalLampiran with an
 * Indonesian reason when one has to be refused. bacaLampiran reads from disk and passes the bytes
 * to lampiranDariBytes, which chooses by name between bacaPdfLampiran and bacaGambarLampiran.
 * Limits on bytes, pixels and pages are checked before the costly step they bound. The remaining
 * functions derive labels, page counts and the joined page list from finished attachments, and no
 * state is kept between calls.
 */
#include "services/lampiran_rekap.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QSizeF>
#include <QtConcurrent>

#include <QCoroFuture>

#include <cmath>
#include <memory>
#include <optional>

#include "services/kompres_berkas.h"
#include "utils/format.h"
#include "utils/pohon_pdf.h"

namespace lotwise {

namespace {

// The division is a whole-number one, so the limit of 25 * 1024 * 1024 bytes reads "25 MB"; a
// limit that is not a whole number of MB would be shown rounded down.
QString melebihiBatas(qint64 ukuran)
{
    return QStringLiteral("ukuran ") + ukuranFile(ukuran) + QStringLiteral(" melebihi batas ") +
           QString::number(lampiran_rekap::batasBytes / (1024 * 1024)) + QStringLiteral(" MB");
}

QString teksPiksel(qint64 lebar, qint64 tinggi)
{
    return ribuan(lebar) + QStringLiteral(" × ") + ribuan(tinggi) + QStringLiteral(" piksel");
}

// A page drawn by the PDF service, laid on white (a page without a background of its own would
// print black where it is transparent).
QImage diAtasPutih(const QImage &halaman)
{
    // RGB32 carries no alpha and a new QImage has uninitialised pixels, so the white fill must
    // come before the page is drawn over it.
    QImage hasil(halaman.size(), QImage::Format_RGB32);
    hasil.fill(Qt::white);
    QPainter p(&hasil);
    p.drawImage(0, 0, halaman);
    // Painting ends here so that the image is no longer an active paint device when it is
    // returned.
    p.end();
    return hasil;
}

} // namespace

QString namaLampiran(const QString &path)
{
    // lastIndexOf gives -1 for a separator that is absent, so the larger index is the last
    // separator of either kind: "C:\a/b.pdf" gives "b.pdf". A path ending in a separator gives an
    // empty name.
    const qsizetype i = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return i < 0 ? path : path.mid(i + 1);
}

QString labelLampiran(const LampiranRekap &l)
{
    if (l.gambar.size() < 2)
        return l.nama;
    return l.nama + QStringLiteral(" (") + QString::number(l.gambar.size()) + QStringLiteral(" hal)");
}

qsizetype jumlahHalamanLampiran(const QList<LampiranRekap> &daftar)
{
    qsizetype n = 0;
    for (const LampiranRekap &l : daftar)
        n += l.gambar.size();
    return n;
}

QList<QImage> gambarLampiran(const QList<LampiranRekap> &daftar)
{
    QList<QImage> hasil;
    // The joined list shares pixel data with the attachments, since QImage is implicitly shared;
    // only the handles are copied.
    hasil.reserve(jumlahHalamanLampiran(daftar));
    for (const LampiranRekap &l : daftar)
        hasil.append(l.gambar);
    return hasil;
}

QImage bacaGambarLampiran(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        throw GagalLampiran(QStringLiteral("file kosong"));
    QBuffer buf;
    buf.setData(bytes);
    buf.open(QIODevice::ReadOnly);
    QImageReader r(&buf);
    r.setAutoTransform(true);
    // The size comes from the header and may be invalid when the format does not tell it; both
    // size checks below are then skipped. The product is taken in 64 bits because 60000 × 60000
    // already exceeds an int.
    const QSize ukuran = r.size();
    if (ukuran.isValid() && qint64(ukuran.width()) * qint64(ukuran.height()) > kompres::batasPikselGambar)
        throw GagalLampiran(QStringLiteral("gambar terlalu besar (") + teksPiksel(ukuran.width(), ukuran.height()) +
                            QStringLiteral("; paling besar ") + ribuan(kompres::batasPikselGambar / 1'000'000) +
                            QStringLiteral(" juta piksel)"));
    // A large picture is decoded at the size it is kept at (JPEG decodes it scaled down).
    if (ukuran.isValid() && std::max(ukuran.width(), ukuran.height()) > lampiran_rekap::sisiMaks)
        r.setScaledSize(ukuran.scaled(lampiran_rekap::sisiMaks, lampiran_rekap::sisiMaks, Qt::KeepAspectRatio));
    // The header size is the one before the orientation turn, but the scaling box is square, so
    // the bound holds either way: 7016 × 4960 is read as 3508 × 2480, or 2480 × 3508 once turned.
    QImage g = r.read();
    if (g.isNull())
        throw GagalLampiran(QStringLiteral("bukan gambar JPG/PNG yang utuh"));
    // Catches a picture that was not scaled while being decoded, such as one whose header gave no
    // size.
    if (std::max(g.width(), g.height()) > lampiran_rekap::sisiMaks)
        g = g.scaled(lampiran_rekap::sisiMaks, lampiran_rekap::sisiMaks, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return g;
}

QCoro::Task<QList<QImage>> bacaPdfLampiran(QByteArray bytes, std::chrono::milliseconds batas)
{
    // The PDF library does not come back from a page tree that leads back into itself.
    auto periksa = [bytes] { return pohon_pdf::berulang(bytes); };
    // The check runs on the thread pool with its own handle to the bytes, so the awaiting thread
    // stays free. It must finish before the document is opened below.
    QFuture<bool> kerja = QtConcurrent::run(std::move(periksa));
    const bool berulang = co_await kerja;
    if (berulang)
        throw GagalLampiran(QStringLiteral("susunan halaman PDF rusak"));
    QCoro::Task<std::unique_ptr<DokumenPdf>> buka = bukaDokumenPdf(bytes, batas, programPekerjaPdf());
    const std::unique_ptr<DokumenPdf> dok = co_await std::move(buka);
    if (!dok || dok->jumlahHalaman() <= 0)
        throw GagalLampiran(QStringLiteral("bukan PDF yang bisa dibuka"));
    const int n = dok->jumlahHalaman();
    if (n > lampiran_rekap::batasHalaman)
        throw GagalLampiran(QStringLiteral("PDF berisi ") + ribuan(n) + QStringLiteral(" halaman; paling banyak ") +
                            QString::number(lampiran_rekap::batasHalaman) +
                            QStringLiteral(" halaman per lampiran. Pisahkan halaman yang perlu saja."));
    QList<QImage> halaman;
    halaman.reserve(n);
    for (int i = 0; i < n; ++i) {
        const QSizeF titik = dok->ukuranHalaman(i);
        // PDF sizes are in points of 1/72 inch: an A4 page of 595 × 842 points becomes 910 × 1287
        // pixels, rounded up.
        const double skala = lampiran_rekap::dpi / 72.0;
        const double lebar = std::ceil(std::max(1.0, titik.width()) * skala);
        const double tinggi = std::ceil(std::max(1.0, titik.height()) * skala);
        // The limits are compared as doubles, before the casts to int below, which a huge page
        // would overflow. isEmpty is tested on the raw size because the std::max above has already
        // lifted a zero side to one point.
        if (titik.isEmpty() || lebar > kompres::batasSisiHalaman || tinggi > kompres::batasSisiHalaman ||
            lebar * tinggi > double(kompres::batasPikselHalaman))
            throw GagalLampiran(QStringLiteral("halaman ") + QString::number(i + 1) +
                                QStringLiteral(" terlalu besar untuk digambar"));
        QCoro::Task<std::optional<QImage>> gambar = dok->gambar(i, QSize(int(lebar), int(tinggi)));
        const std::optional<QImage> g = co_await std::move(gambar);
        // No value means the answer did not come in time, while a null image means that this page
        // could not be drawn; the two get different messages.
        if (!g)
            throw GagalLampiran(QStringLiteral("PDF tidak selesai dibaca dalam batas waktu"));
        if (g->isNull())
            throw GagalLampiran(QStringLiteral("halaman ") + QString::number(i + 1) +
                                QStringLiteral(" tidak bisa digambar"));
        halaman.append(diAtasPutih(*g));
    }
    co_return halaman;
}

QCoro::Task<LampiranRekap> lampiranDariBytes(QString nama, QByteArray bytes)
{
    LampiranRekap l;
    l.nama = std::move(nama);
    // Repeated here because this function can also be called directly with bytes that never passed
    // through bacaLampiran.
    if (bytes.size() > lampiran_rekap::batasBytes)
        throw GagalLampiran(melebihiBatas(bytes.size()));
    // The test reads l.nama, since `nama` has already been moved from.
    if (l.nama.toLower().endsWith(QStringLiteral(".pdf"))) {
        QCoro::Task<QList<QImage>> pdf = bacaPdfLampiran(std::move(bytes));
        l.gambar = co_await std::move(pdf);
    } else {
        l.gambar = {bacaGambarLampiran(bytes)};
    }
    co_return l;
}

QCoro::Task<LampiranRekap> bacaLampiran(QString path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw GagalLampiran(f.errorString());
    if (f.size() > lampiran_rekap::batasBytes)
        throw GagalLampiran(melebihiBatas(f.size()));
    // Read one byte past the bound, so a file that grows meanwhile is still refused.
    QByteArray bytes = f.read(lampiran_rekap::batasBytes + 1);
    if (f.error() != QFileDevice::NoError)
        throw GagalLampiran(f.errorString());
    // When the read above returned the extra byte, the size check in lampiranDariBytes refuses the
    // file.
    QCoro::Task<LampiranRekap> t = lampiranDariBytes(namaLampiran(path), std::move(bytes));
    LampiranRekap l = co_await std::move(t);
    co_return l;
}

} // namespace lotwise
