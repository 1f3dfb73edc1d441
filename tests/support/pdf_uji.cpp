/*
 * Inspects PDF bytes with command-line tools: the bytes go to a temporary file, jalankan() runs
 * one tool on it, and the output becomes text, a number or a path. The file is held by a local
 * object, so it stays until the tool has ended. Ask adaAlatPdf() first, since a missing tool
 * otherwise looks like a failed run.
 */
#include "pdf_uji.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace lotwise::uji {

namespace {

struct Hasil {
    // Stays -1 when the tool did not start, crashed or ran out of time.
    int kode = -1;
    QByteArray keluar;
};

Hasil jalankan(const QString &alat, const QStringList &argumen)
{
    Hasil h;
    QProcess p;
    // Messages on standard error land in keluar too, where cekQpdf() looks for warnings.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStandardPaths::findExecutable(alat), argumen);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
        return h;
    h.kode = p.exitCode();
    h.keluar = p.readAll();
    return h;
}

// The bytes in a temporary file that lives as long as the object.
struct BerkasSementara {
    QTemporaryFile berkas{QDir::tempPath() + QStringLiteral("/lotwise-pdf-XXXXXX.pdf")};
    explicit BerkasSementara(const QByteArray &isi)
    {
        if (berkas.open()) {
            berkas.write(isi);
            // The tool opens the file by name while it is still open here, so buffered bytes must
            // be written out first.
            berkas.flush();
        }
    }
    QString path() const { return berkas.fileName(); }
};

} // namespace

bool adaAlatPdf()
{
    for (const char *alat : {"qpdf", "pdftotext", "pdfinfo", "pdftoppm"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(alat)).isEmpty())
            return false;
    return true;
}

QString cekQpdf(const QByteArray &pdf)
{
    const BerkasSementara f(pdf);
    const Hasil h = jalankan(QStringLiteral("qpdf"), {QStringLiteral("--check"), f.path()});
    // Empty means passed. A warning in the output fails the check even with exit code 0, and a
    // tool that never ran gives "(kode -1)".
    if (h.kode == 0 && !h.keluar.contains("WARNING"))
        return {};
    return QString::fromUtf8(h.keluar).trimmed() + QStringLiteral(" (kode ") + QString::number(h.kode) + u')';
}

QString teksPdf(const QByteArray &pdf, int halaman, bool tata)
{
    const BerkasSementara f(pdf);
    QStringList argumen{QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (tata)
        argumen << QStringLiteral("-layout");
    // The same first and last number limits the output to one page; 0 or less takes the whole
    // document.
    if (halaman > 0)
        argumen << QStringLiteral("-f") << QString::number(halaman) << QStringLiteral("-l") << QString::number(halaman);
    argumen << f.path() << QStringLiteral("-");
    return QString::fromUtf8(jalankan(QStringLiteral("pdftotext"), argumen).keluar);
}

QString infoPdf(const QByteArray &pdf, const QString &kunci)
{
    const BerkasSementara f(pdf);
    const QString teks = QString::fromUtf8(
        jalankan(QStringLiteral("pdfinfo"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), f.path()}).keluar);
    // The colon keeps a key from matching a longer one: "Page" does not match "Pages: 3", while
    // "Pages" gives "3".
    for (const QString &baris : teks.split(u'\n'))
        if (baris.startsWith(kunci + u':'))
            return baris.mid(kunci.size() + 1).trimmed();
    return {};
}

int halamanPdf(const QByteArray &pdf)
{
    bool ok = false;
    // A failed run or a missing key gives empty text, which toInt() refuses, hence -1.
    const int n = infoPdf(pdf, QStringLiteral("Pages")).toInt(&ok);
    return ok ? n : -1;
}

QString pngPdf(const QByteArray &pdf, int halaman, const QString &folder, const QString &nama, int dpi)
{
    const BerkasSementara f(pdf);
    const QString awal = QDir(folder).filePath(nama);
    // With -singlefile the tool adds ".png" and no page number, so `nama` "hal" ends up as
    // "hal.png" in the folder. The exit code is checked too, as a file of that name may have been
    // there before.
    const Hasil h =
        jalankan(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                              QStringLiteral("-f"), QString::number(halaman), QStringLiteral("-l"),
                                              QString::number(halaman), QStringLiteral("-singlefile"), f.path(), awal});
    const QString hasil = awal + QStringLiteral(".png");
    return h.kode == 0 && QFile::exists(hasil) ? hasil : QString();
}

} // namespace lotwise::uji
