/*
 * Answers Qt's requests for the texts of its own dialogs in Indonesian. pasangTerjemahanQt()
 * creates the translator, has muatDari() look for Qt's catalogue in a folder, and installs it; Qt
 * then calls translate() when it looks up a text. translate() turns down contexts outside the
 * dialogs, asks the loaded catalogue first and falls back on the table built in here, so the
 * listed texts are Indonesian even without a catalogue. A null string means no answer: Qt goes on
 * to the translators installed earlier and at last shows the source text.
 */
#include "utils/terjemahan_qt.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>

#include <cstring>
#include <utility>

namespace lotwise {

namespace {

// The contexts of Qt's own dialogs, and the buttons they show.
bool konteksDialog(const char *konteks)
{
    // A context must be listed here for its entries in teksKami() to be reached. QMessageBox,
    // QPageSetupWidget and QPrintPropertiesWidget have no entries there, so only the loaded
    // catalogue can translate them.
    static const char *const daftar[] = {
        "QFileDialog",  "QFileSystemModel",     "QAbstractFileIconProvider", "QPlatformTheme",   "QPrintDialog",
        "QPrintWidget", "QPrintSettingsOutput", "QPrintPropertiesWidget",    "QPageSetupWidget", "QMessageBox"};
    for (const char *k : daftar)
        if (std::strcmp(k, konteks) == 0)
            return true;
    return false;
}

using Kunci = std::pair<QByteArray, QByteArray>;

// Keyed by context and source text together, because the same English occurs in several contexts:
// "Open" is listed for QPlatformTheme and for QFileDialog. Both are compared byte for byte, so a
// source text that is off by one space, colon or "&" is not found.
const QHash<Kunci, QString> &teksKami()
{
    // Filled on the first call and only read afterwards; C++ runs the initialiser of a local
    // static once, even when several threads arrive together.
    static const QHash<Kunci, QString> teks = [] {
        QHash<Kunci, QString> t;
        const auto tambah = [&t](const char *konteks, const char *asal, const char *id) {
            t.insert({QByteArray(konteks), QByteArray(asal)}, QString::fromUtf8(id));
        };
        // The buttons of the dialogs.
        tambah("QPlatformTheme", "OK", "OK");
        tambah("QPlatformTheme", "Cancel", "Batal");
        tambah("QPlatformTheme", "Open", "Buka");
        tambah("QPlatformTheme", "Save", "Simpan");
        tambah("QPlatformTheme", "Close", "Tutup");
        // The "&" marks the access key, which follows the translated word: "&No" answers to N,
        // "&Tidak" to T.
        tambah("QPlatformTheme", "&Yes", "&Ya");
        tambah("QPlatformTheme", "&No", "&Tidak");

        // The file dialog.
        tambah("QFileDialog", "Look in:", "Lihat di:");
        tambah("QFileDialog", "Back", "Kembali");
        tambah("QFileDialog", "Go back", "Kembali ke folder sebelumnya");
        tambah("QFileDialog", "Forward", "Maju");
        tambah("QFileDialog", "Go forward", "Maju ke folder berikutnya");
        tambah("QFileDialog", "Parent Directory", "Folder Induk");
        tambah("QFileDialog", "Go to the parent directory", "Ke folder induk");
        tambah("QFileDialog", "Create New Folder", "Buat Folder Baru");
        tambah("QFileDialog", "Create a New Folder", "Buat folder baru");
        tambah("QFileDialog", "List View", "Tampilan Daftar");
        tambah("QFileDialog", "Change to list view mode", "Ganti ke tampilan daftar");
        tambah("QFileDialog", "Detail View", "Tampilan Rinci");
        tambah("QFileDialog", "Change to detail view mode", "Ganti ke tampilan rinci");
        tambah("QFileDialog", "Sidebar", "Bilah samping");
        tambah("QFileDialog", "List of places and bookmarks", "Daftar tempat dan penanda");
        tambah("QFileDialog", "Files", "File");
        tambah("QFileDialog", "Files of type:", "Jenis file:");
        tambah("QFileDialog", "File &name:", "&Nama file:");
        tambah("QFileDialog", "Directory:", "Folder:");
        tambah("QFileDialog", "Open", "Buka");
        tambah("QFileDialog", "&Open", "&Buka");
        tambah("QFileDialog", "Save As", "Simpan Sebagai");
        tambah("QFileDialog", "&Save", "&Simpan");
        tambah("QFileDialog", "&Choose", "&Pilih");
        tambah("QFileDialog", "Find Directory", "Pilih Folder");
        tambah("QFileDialog", "All Files (*)", "Semua File (*)");
        tambah("QFileDialog", "Recent Places", "Tempat Terakhir");
        tambah("QFileDialog", "New Folder", "Folder Baru");
        tambah("QFileDialog", "&New Folder", "Folder &Baru");
        tambah("QFileDialog", "&Rename", "&Ganti Nama");
        tambah("QFileDialog", "&Delete", "&Hapus");
        tambah("QFileDialog", "Show &hidden files", "Tampilkan file &tersembunyi");
        // The space at the end is part of the key, and the translation keeps it so that a word put
        // after it stays apart.
        tambah("QFileDialog", "Show ", "Tampilkan ");
        // "%1" is filled in after the lookup, so a translation that dropped it would lose the file
        // name.
        tambah("QFileDialog", "%1 already exists.\nDo you want to replace it?", "%1 sudah ada.\nGanti file itu?");
        tambah("QFileDialog", "Are you sure you want to delete '%1'?", "Yakin ingin menghapus '%1'?");
        tambah("QFileDialog", "'%1' is write protected.\nDo you want to delete it anyway?",
               "'%1' dilindungi dari perubahan.\nTetap hapus?");
        tambah("QFileDialog", "Could not delete directory.", "Folder tidak dapat dihapus.");
        tambah("QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
               "%1\nFile tidak ditemukan.\nPeriksa kembali nama file yang dituliskan.");
        tambah("QFileDialog", "%1\nDirectory not found.\nPlease verify the correct directory name was given.",
               "%1\nFolder tidak ditemukan.\nPeriksa kembali nama folder yang dituliskan.");
        tambah("QFileSystemModel", "Computer", "Komputer");
        tambah("QFileSystemModel", "Name", "Nama");
        tambah("QFileSystemModel", "Size", "Ukuran");
        tambah("QFileSystemModel", "Type", "Jenis");
        tambah("QFileSystemModel", "Date Modified", "Tanggal Diubah");
        // An entry equal to its source still settles the text here; without it the null string
        // would send Qt on to the next translator.
        tambah("QAbstractFileIconProvider", "Drive", "Drive");
        tambah("QAbstractFileIconProvider", "Folder", "Folder");
        tambah("QAbstractFileIconProvider", "File", "File");
        // The placeholder may move with the word order: "pdf File" becomes "File pdf".
        tambah("QAbstractFileIconProvider", "%1 File", "File %1");
        tambah("QAbstractFileIconProvider", "Unknown", "Tidak dikenal");

        // The print dialog.
        tambah("QPrintDialog", "Print", "Cetak");
        tambah("QPrintDialog", "&Print", "&Cetak");
        tambah("QPrintDialog", "&Options >>", "&Opsi >>");
        tambah("QPrintDialog", "&Options <<", "&Opsi <<");
        tambah("QPrintDialog", "All Pages", "Semua Halaman");
        tambah("QPrintDialog", "Odd Pages", "Halaman Ganjil");
        tambah("QPrintDialog", "Even Pages", "Halaman Genap");
        tambah("QPrintDialog", "Print to File (PDF)", "Cetak ke File (PDF)");
        tambah("QPrintDialog", "Local file", "File lokal");
        tambah("QPrintDialog", "Write PDF file", "Tulis file PDF");
        tambah("QPrintDialog", "%1 already exists.\nDo you want to overwrite it?", "%1 sudah ada.\nTimpa file itu?");
        tambah("QPrintWidget", "Printer", "Printer");
        tambah("QPrintWidget", "&Name:", "&Nama:");
        tambah("QPrintWidget", "P&roperties", "P&roperti");
        tambah("QPrintWidget", "Location:", "Lokasi:");
        tambah("QPrintWidget", "Preview", "Pratinjau");
        tambah("QPrintWidget", "Type:", "Jenis:");
        tambah("QPrintWidget", "Output &file:", "&File keluaran:");
        tambah("QPrintSettingsOutput", "Print range", "Rentang cetak");
        tambah("QPrintSettingsOutput", "Print all", "Cetak semua");
        tambah("QPrintSettingsOutput", "Pages from", "Halaman dari");
        tambah("QPrintSettingsOutput", "to", "sampai");
        tambah("QPrintSettingsOutput", "Pages", "Halaman");
        // The compiler joins the pieces of each text into one string, so the key depends on the
        // space that ends its first piece.
        tambah("QPrintSettingsOutput",
               "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a "
               "hyphen. E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
               "Tulis halaman atau rentang halaman, dipisah koma. Rentang ditulis dua angka dengan tanda hubung. "
               "Contoh: 3,5-7,9 mencetak halaman 3, 5, 6, 7 dan 9.");
        tambah("QPrintSettingsOutput", "Current Page", "Halaman Ini");
        tambah("QPrintSettingsOutput", "Selection", "Pilihan");
        tambah("QPrintSettingsOutput", "Page Set:", "Halaman yang dicetak:");
        tambah("QPrintSettingsOutput", "Output Settings", "Pengaturan Keluaran");
        tambah("QPrintSettingsOutput", "Copies:", "Salinan:");
        tambah("QPrintSettingsOutput", "Collate", "Susun per salinan");
        tambah("QPrintSettingsOutput", "Reverse", "Urutan terbalik");
        tambah("QPrintSettingsOutput", "Copies", "Salinan");
        tambah("QPrintSettingsOutput", "Color Mode", "Mode Warna");
        tambah("QPrintSettingsOutput", "Color", "Berwarna");
        tambah("QPrintSettingsOutput", "Grayscale", "Hitam putih");
        tambah("QPrintSettingsOutput", "Double Sided Printing", "Cetak Bolak-balik");
        tambah("QPrintSettingsOutput", "Off", "Tidak");
        tambah("QPrintSettingsOutput", "Long side binding", "Jilid di sisi panjang");
        tambah("QPrintSettingsOutput", "Short side binding", "Jilid di sisi pendek");
        tambah("QPrintSettingsOutput", "Options", "Opsi");
        return t;
    }();
    return teks;
}

} // namespace

TerjemahanDialogQt::TerjemahanDialogQt(QObject *parent)
    : QTranslator(parent)
{
}

// Looks for names such as qtbase_id.qm, and tries qt_id.qm only when that fails. When neither
// loads, the result is false and _qt stays empty, which translate() allows for.
bool TerjemahanDialogQt::muatDari(const QString &folder)
{
    const QLocale indonesia(QLocale::Indonesian, QLocale::Indonesia);
    return _qt.load(indonesia, QStringLiteral("qtbase"), QStringLiteral("_"), folder) ||
           _qt.load(indonesia, QStringLiteral("qt"), QStringLiteral("_"), folder);
}

// The disambiguation and the count n reach only the loaded catalogue; the table has a single form
// for each text.
QString TerjemahanDialogQt::translate(const char *context, const char *sourceText, const char *disambiguation,
                                      int n) const
{
    // The null checks come first because strcmp() must not be given a null pointer.
    if (!context || !sourceText || !konteksDialog(context))
        return QString();
    if (!_qt.isEmpty())
        if (QString t = _qt.translate(context, sourceText, disambiguation, n); !t.isEmpty())
            return t;
    // A key that is not in the table gives a null QString, the same "no answer" as above.
    return teksKami().value({QByteArray(context), QByteArray(sourceText)});
}

// Needs the application object to exist already: it becomes the translator's owner, as installing
// does not pass ownership. Each call adds another translator.
void pasangTerjemahanQt(const QString &folder)
{
    auto *t = new TerjemahanDialogQt(QCoreApplication::instance());
    // The result is not needed, since the table answers without a catalogue. Loading comes before
    // installing, so the first lookup already finds the catalogue in place.
    t->muatDari(folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder);
    // Qt asks the translator installed last first, so this one goes ahead of those installed
    // before it.
    QCoreApplication::installTranslator(t);
}

} // namespace lotwise
