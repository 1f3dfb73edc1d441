#pragma once

// The preview, print and save dialog of a finished PDF document, and the save-as step and the
// "saved" notice on their own for screens that save a document without previewing it.
//
//   co_await pratinjau_pdf::pratinjauPdf(this, bytes, QStringLiteral("Kuitansi"), QStringLiteral("KW-0012.pdf"));
//   std::optional<QString> path = co_await pratinjau_pdf::simpanPdfSebagai(this, bytes, nama);
//   if (path) pratinjau_pdf::kabarPdfTersimpan(this, *path, QStringLiteral("SPR"));
//
// Nothing here builds documents: callers hand over finished bytes.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>

#include "utils/nama_berkas.h"

class QPrinter;

namespace lotwise {

namespace pratinjau_pdf {

// Opens the preview dialog over the window of `konteks` (a tap outside it closes it) and returns
// when it closes. `judul` is the heading; `namaBerkas` is shown under it, names the print job and
// is the suggested name when saving.
QCoro::Task<void> pratinjauPdf(QWidget *konteks, QByteArray pdf, QString judul, QString namaBerkas);

// The save-as step for a PDF: simpanBerkasSebagai with the extension "pdf" and the label "PDF".
QCoro::Task<std::optional<QString>> simpanPdfSebagai(QWidget *konteks, QByteArray pdf, QString namaSaran);

// The save-as step for any file kind: the native save dialog (one filter "<labelJenis>
// (*.<ekstensi>)", starting in the Downloads folder, with the suggested name made safe and the
// confirm button "Simpan"); the bytes are written to the chosen path (the extension appended
// when missing), replacing a file of that name, and flushed to disk. Gives the written file, or
// nothing when the user cancels. Throws GagalSimpan when the file cannot be written.
QCoro::Task<std::optional<QString>> simpanBerkasSebagai(QWidget *konteks, QByteArray isi, QString namaSaran,
                                                        QString ekstensi, QString labelJenis);

// The saved notice in the window of `host`: "<jenis> disimpan: <path>" with the action
// "Buka Folder", which opens the file's folder in the system file manager. It stays until it is
// dismissed or its action is pressed; a newer notice replaces it. Gives the notice widget.
QWidget *kabarPdfTersimpan(QWidget *host, const QString &path, const QString &jenis = QStringLiteral("Kwitansi"));
// The same notice with its own text and the action "Buka", which opens the file itself (through
// perintahBukaBerkas where Explorer is, else the desktop's handler of its type).
QWidget *kabarBerkasTersimpan(QWidget *host, const QString &teks, const QString &path);
// The notice now shown in the window of `konteks`, or null.
QWidget *kabarSekarang(const QWidget *konteks);

// A file that could not be written; `pesan` is the system's reason.
struct GagalSimpan : std::runtime_error {
    explicit GagalSimpan(const QString &alasan)
        : std::runtime_error(alasan.toStdString())
        , pesan(alasan)
    {
    }
    QString pesan;
};

// `nama` with "." and `ekstensi` appended unless it already ends in them, compared without case
// ("A.PDF" stays, "a.pdf.bak" becomes "a.pdf.bak.pdf").
QString denganEkstensi(const QString &nama, const QString &ekstensi);
// The safe suggested name (utils/nama_berkas), also under this namespace for the save step's callers.
using lotwise::namaBerkasAman;
// The user's Downloads folder when it exists, otherwise empty.
QString folderUnduhan();
// Where a save-as dialog opens: the folder of the last file saved through it while that folder
// still exists (kept in the preferences), otherwise the Downloads folder (folderUnduhan).
QString folderSimpanAwal();

// The program and arguments that open the folder of `pathBerkas` in the system file manager:
// "explorer" with "/select," and the native path on Windows, "open -R" on macOS, "xdg-open" with
// the folder elsewhere.
struct PerintahBuka {
    QString program;
    QStringList argumen;
};
PerintahBuka perintahBukaFolder(const QString &pathBerkas);
// The program and argument that open the file itself: "explorer" with the native path.
PerintahBuka perintahBukaBerkas(const QString &pathBerkas);

// Shows the file in the system file manager without waiting for the file manager itself. On
// Linux the freedesktop file-manager interface (org.freedesktop.FileManager1, ShowItems on the
// session bus) is asked first, which opens the folder with the file selected as Explorer's
// "/select," does; where no file manager answers it, or elsewhere, the command of
// perintahBukaFolder is started with `mulai`. Completes once one of them was started.
using MulaiPerintah = std::function<bool(const PerintahBuka &)>;
QCoro::Task<void> tunjukkanBerkas(QString pathBerkas, MulaiPerintah mulai);

// Prints `pdf` on `printer` unchanged: a PDF file printer gets the bytes as they are; any other
// printer gets every page rendered and scaled to fit its paper, centred, from the document drawn
// in the helper process as the preview draws it. False when the document cannot be read (or does
// not answer in time) or the printer refuses.
// `printer` must outlive the task.
QCoro::Task<bool> cetakKePrinter(QPrinter &printer, QByteArray pdf);

// ---------------------------------------------------------------------------------------------
// Platform services, replaceable (tests). An empty function restores the system one.

struct PermintaanSimpan {
    QString folderAwal; // empty: the platform's own choice
    QString namaSaran;
    QString labelJenis;
    QString ekstensi;
    QString tombol; // the confirm button's label
};
// The native save dialog: gives the chosen path, or nothing when cancelled.
using PemilihSimpan = std::function<QCoro::Task<std::optional<QString>>(QWidget *induk, PermintaanSimpan)>;
// Opens the folder of a file in the file manager without waiting for it.
using PembukaFolder = std::function<void(const QString &pathBerkas)>;
// The print service: asks for a printer and prints `pdf` as a job named `namaJob`.
using PencetakPdf = std::function<QCoro::Task<void>(QWidget *induk, QByteArray pdf, QString namaJob)>;

void setPemilihSimpan(PemilihSimpan pemilih);
void setPembukaFolder(PembukaFolder pembuka);
// Opens a file itself (the "Buka" of kabarBerkasTersimpan).
void setPembukaBerkas(PembukaFolder pembuka);
void setPencetak(PencetakPdf pencetak);
// How long the preview and printing wait for the document to open and for each page (15
// seconds when not positive).
void setBatasBukaPdf(std::chrono::milliseconds batas);
// The helper process the preview and printing draw pages in (programPekerjaPdf() when nothing);
// an empty path, or one where no program is, draws them in this process.
void setProgramPekerjaPdf(std::optional<QString> program);

} // namespace pratinjau_pdf

} // namespace lotwise
