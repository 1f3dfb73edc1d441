#pragma once

// The attachments of the end-of-day recap (proofs of transfer, scanned receipts): each picked
// file is read within a size bound and turned into page images when it is added, so that the
// export only joins pictures that are known to be sound. An image is decoded (turned upright by
// its orientation mark) and refused beyond a pixel bound before it is decoded; a PDF is opened
// by the PDF service and each page drawn at 110 dots per inch, refused beyond a page count.
//
//   LampiranRekap l = co_await bacaLampiran(path);       // throws GagalLampiran
//   chip->setLabel(labelLampiran(l));                   // "scan.pdf (3 hal)"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

#include <QCoroTask>

#include <chrono>
#include <stdexcept>

namespace lotwise {

// One attachment: its file name and its page images, in page order.
struct LampiranRekap {
    QString nama;
    QList<QImage> gambar;
};

// A file that cannot be attached; `pesan` says why, in Indonesian, for "<nama> tidak bisa
// dibaca: <pesan>".
class GagalLampiran : public std::runtime_error {
public:
    explicit GagalLampiran(const QString &alasan)
        : std::runtime_error(alasan.toStdString())
        , pesan(alasan)
    {
    }
    QString pesan;
};

namespace lampiran_rekap {
// The largest file read (25 MB).
inline constexpr qint64 batasBytes = 25LL * 1024 * 1024;
// The most pages one PDF may bring.
inline constexpr int batasHalaman = 40;
// The resolution PDF pages are drawn at.
inline constexpr int dpi = 110;
// An image's longest side once added: larger pictures are decoded at this size (an A4 page at
// 300 dots per inch), which keeps a day's attachments within memory.
inline constexpr int sisiMaks = 3508;
// How long the PDF service may take to open a document or draw a page.
inline constexpr std::chrono::milliseconds batasWaktu{30000};
} // namespace lampiran_rekap

// The file name of a path: what follows its last "\" or "/".
QString namaLampiran(const QString &path);
// The chip's label: the name, and " (<n> hal)" for two or more pages.
QString labelLampiran(const LampiranRekap &l);
// The pages over all attachments.
qsizetype jumlahHalamanLampiran(const QList<LampiranRekap> &daftar);
// All attachments' pages joined, in attachment order.
QList<QImage> gambarLampiran(const QList<LampiranRekap> &daftar);

// The picture of an image file: decoded, upright, its longest side at most sisiMaks. Throws
// GagalLampiran for bytes that are no readable image, or that declare more pixels than
// kompres::batasPikselGambar (refused from the header, before anything is decoded).
QImage bacaGambarLampiran(const QByteArray &bytes);
// The pages of a PDF file at lampiran_rekap::dpi, each on white. Throws GagalLampiran for a
// document that cannot be opened, has no page or more than batasHalaman pages, a page too large
// to draw, or a PDF service that does not answer in time.
QCoro::Task<QList<QImage>> bacaPdfLampiran(QByteArray bytes,
                                           std::chrono::milliseconds batas = lampiran_rekap::batasWaktu);
// An attachment from a file's bytes: a name ending in ".pdf" (any case) is read as a PDF, any
// other as an image.
QCoro::Task<LampiranRekap> lampiranDariBytes(QString nama, QByteArray bytes);
// An attachment from a file on disk, read up to batasBytes (a larger file is refused unread).
QCoro::Task<LampiranRekap> bacaLampiran(QString path);

} // namespace lotwise
